#pragma once
// The one table of the player state's store keys: each field with its key, its type, the value a
// fresh state gives it (also the default of a missing key) and who writes it. Loading, saving, the
// fresh state and the setters all go through it.
#include <string>
#include <vector>

#include "state/UserOptions.h"

struct StoredField {
    enum class Type { Integer, Float, Double };
    enum Flag : unsigned {
        kBySave = 1,       // saveData writes it (else only its setter)
        kKeptByFresh = 2,  // a fresh state keeps the value held
        kNotRead = 4,      // written but never read back: loading gives the fresh value
    };

    const char* key;  // with one "%d" for the index when the field is an array (or has an index)
    int count;
    Type type;
    unsigned flags;
    void* (*address)(UserOptions::State&);
    double (*fresh)(int index);
    double (*missing)(int index);  // a missing key's default when it differs from the fresh value

    std::string keyAt(int index) const;
    double defaultAt(int index) const { return missing ? missing(index) : fresh(index); }
    double valueAt(const UserOptions::State& state, int index) const;
    void setValueAt(UserOptions::State& state, int index, double value) const;
};

const std::vector<StoredField>& storedFields();
// The entry whose key pattern is `key`, or nullptr.
const StoredField* findStoredField(const std::string& key);

#pragma once
// The twenty jail slots (kind 0) and twenty hospital slots (kind 1) of the player state, read and
// written through one interface so the field and the prison / hospital popup treat both alike.
// A slot holds a soldier type, or -1 when empty, and the time left before the soldier comes back.
namespace SpecialSlots {

constexpr int kSlots = 20;
constexpr int kJail = 0;
constexpr int kHospital = 1;
// Time a soldier stays away, in seconds of play.
float stayTime(int kind);
int getType(int kind, int slot);
float getTime(int kind, int slot);
void setType(int kind, int slot, int type);
// `storeNow`: write and flush the time now; otherwise it waits for the next save.
void setTime(int kind, int slot, float time, bool storeNow);
// The first empty slot of the kind, or -1 when all are taken.
int firstFree(int kind);
// A soldier of `type` may come back: a rented one (types 19 to 22) only while its rent runs.
bool canComeBack(int type);

}  // namespace SpecialSlots

/*
 * Reads an XML property list from an asset or an absolute path and turns it into a PlistValue
 * tree. The text goes from readFile to parsePlist, where pugixml builds a node tree, and then to a
 * Converter that walks it recursively, one convert call per value. A failure inside the converter
 * travels back as false with its reason kept in the object, so the caller gets an empty dictionary
 * and one warning instead of a half-built tree.
 */
#include "engine/data/PropertyList.h"

#include <pugixml.hpp>

#include <cstring>
#include <fstream>

#include "engine/app/Log.h"
#include "engine/app/Numbers.h"
#include "engine/core/FileUtils.h"

namespace engine {
namespace {

// Deeper nesting than this is refused rather than risking the stack.
constexpr int kMaxDepth = 256;
// Property lists are small text files; anything bigger is not one of ours.
constexpr size_t kMaxFileBytes = 64u << 20;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Moves both ends inwards: " 42\n" leaves begin at 1 and end at 3, which gives "42". Text made
// only of blanks gives an empty string.
std::string trimmed(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && isSpace(text[begin])) ++begin;
    while (end > begin && isSpace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

bool isElement(const pugi::xml_node& node) { return node.type() == pugi::node_element; }

// Returns the node itself when it is already an element, so callers pass first_child() or
// next_sibling(). A null result ends their loops.
pugi::xml_node nextElement(pugi::xml_node node) {
    while (node && !isElement(node)) node = node.next_sibling();
    return node;
}

// Builds values without exceptions; the first problem found is kept in `error`.
class Converter {
public:
    bool convert(const pugi::xml_node& node, int depth, PlistValue& out) {
        // The root is depth 0, so a value at depth 256 still converts and one at 257 fails,
        // scalars included.
        if (depth > kMaxDepth) return fail("nested too deeply");
        const char* name = node.name();
        if (is(name, "dict")) return convertDict(node, depth, out);
        if (is(name, "array")) return convertArray(node, depth, out);
        std::string text;
        // Runs before the scalar names are told apart, so a child element inside an unknown
        // element is reported as unexpected before the unknown name is.
        if (!textOf(node, text)) return false;
        if (is(name, "string") || is(name, "date")) {
            out = PlistValue::makeString(std::move(text));
        } else if (is(name, "data")) {
            std::string base64;
            // The base64 text stays encoded; only the blanks and line breaks that wrap it are
            // dropped.
            for (char c : text) {
                if (!isSpace(c)) base64 += c;
            }
            out = PlistValue::makeString(std::move(base64));
        } else if (is(name, "integer")) {
            auto value = parseInteger(trimmed(text));
            // The message quotes at most 40 characters, which keeps a huge text out of the log.
            if (!value) return fail("bad integer \"" + text.substr(0, 40) + "\"");
            out = PlistValue::makeInteger(*value);
        } else if (is(name, "real")) {
            auto value = parseDouble(trimmed(text));
            if (!value) return fail("bad real \"" + text.substr(0, 40) + "\"");
            out = PlistValue::makeReal(*value);
        } else if (is(name, "true") || is(name, "false")) {
            out = PlistValue::makeBool(is(name, "true"));
        } else {
            return fail(std::string("unknown element <") + name + ">");
        }
        return true;
    }

    std::string error;

private:
    static bool is(const char* name, const char* wanted) { return std::strcmp(name, wanted) == 0; }

    // Returns false so that a caller can record the reason and leave in one statement.
    bool fail(std::string why) {
        error = std::move(why);
        return false;
    }

    // All character data of an element (text and CDATA pieces); child elements are an error.
    bool textOf(const pugi::xml_node& node, std::string& text) {
        for (pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                text += child.value();
            } else if (isElement(child)) {
                return fail(std::string("unexpected <") + child.name() + "> inside <" + node.name() + ">");
            }
        }
        return true;
    }

    bool convertDict(const pugi::xml_node& node, int depth, PlistValue& out) {
        PlistValue::Dict dict;
        for (pugi::xml_node child = nextElement(node.first_child()); child; child = nextElement(child.next_sibling())) {
            if (!is(child.name(), "key")) return fail(std::string("<") + child.name() + "> where a <key> belongs");
            std::string key;
            if (!textOf(child, key)) return false;
            pugi::xml_node value = nextElement(child.next_sibling());
            if (!value) return fail("key \"" + key.substr(0, 60) + "\" has no value");
            // A repeated key reuses its slot, so the later value replaces the earlier one.
            if (!convert(value, depth + 1, dict[key])) return false;
            // Skips the value just read: with key a, integer 1, key b, the loop moves on from the
            // integer and lands on key b. Without this the integer would be taken for a misplaced
            // key.
            child = value;
        }
        out = PlistValue::makeDict(std::move(dict));
        return true;
    }

    bool convertArray(const pugi::xml_node& node, int depth, PlistValue& out) {
        PlistValue::Array array;
        for (pugi::xml_node child = nextElement(node.first_child()); child; child = nextElement(child.next_sibling())) {
            array.emplace_back();
            // The slot is added first and filled in place. Nested arrays grow vectors of their
            // own, so the reference stays valid during the call.
            if (!convert(child, depth + 1, array.back())) return false;
        }
        out = PlistValue::makeArray(std::move(array));
        return true;
    }
};

PlistValue failed(const std::string& nameForLog, const std::string& why) {
    log(LogLevel::Warn, "property list %s is unusable (%s); using an empty one", nameForLog.c_str(), why.c_str());
    return PlistValue::makeDict({});
}

std::optional<std::string> readFile(const std::string& path) {
    if (path.empty() || path[0] != '/') return FileUtils::getInstance()->readAll(path, kMaxFileBytes);
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // The stream was opened at its end, so the position is the size. A failed open gives -1 and is
    // refused below.
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size < 0 || size > static_cast<std::streamoff>(kMaxFileBytes)) return std::nullopt;
    // Only the size found above is read: a device or pipe that never ends cannot grow it.
    std::string contents(static_cast<size_t>(size), '\0');
    in.seekg(0);
    // Fewer bytes than measured make read() fail, so a shortened file is not passed on in part. An
    // empty file skips the read and is left for the parser to reject.
    if (size > 0 && !in.read(contents.data(), size)) return std::nullopt;
    return contents;
}

}  // namespace

PlistValue parsePlist(const std::string& xml, const std::string& nameForLog) {
    pugi::xml_document document;
    pugi::xml_parse_result parsed =
        document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_cdata, pugi::encoding_utf8);
    if (!parsed) {
        return failed(nameForLog, std::string(parsed.description()) + " at byte " + std::to_string(parsed.offset));
    }
    pugi::xml_node root = document.document_element();
    // Steps through the plist wrapper to its first element; later elements in it are ignored. A
    // document whose root is itself a value is accepted as it stands.
    if (root && std::strcmp(root.name(), "plist") == 0) root = nextElement(root.first_child());
    if (!root) return failed(nameForLog, "no value");
    Converter converter;
    PlistValue value;
    if (!converter.convert(root, 0, value)) return failed(nameForLog, converter.error);
    return value;
}

PlistValue loadPlistFile(const std::string& path) {
    std::optional<std::string> contents = readFile(path);
    if (!contents) return failed(path, "file missing or unreadable");
    return parsePlist(*contents, path);
}

}  // namespace engine

/*
 * Converts property lists to Value trees and back by way of libplist's own node tree. Reading goes
 * through parse(), which builds the nodes, limits their nesting, looks for NUL bytes and only then
 * lets toValue() recurse through them; each step relies on the one before. read() turns a refusal
 * into Null, and readMap() and readVector() turn it into an empty container. Writing runs the
 * other way, from fromValue() through rootForWriting() to the XML or binary writer.
 */
#include "platform/Plist.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#include <plist/plist.h>

#include "base/Log.h"

namespace engine {
namespace {

// Deeper nesting than any real file has; guards the stack against hostile input.
constexpr int kMaxDepth = 256;

// Freeing a root also frees its children, so only a root may go into a PlistPtr, not a node
// reached through one.
struct PlistDeleter {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

// For key strings that libplist allocates with malloc and hands over to the caller.
struct MallocDeleter {
    void operator()(char* p) const { std::free(p); }
};
using MallocString = std::unique_ptr<char, MallocDeleter>;

Value toValue(plist_t node);

// Keys are read only after holdsNulInText() cleared the document: libplist
// has no length-aware call for keys and aborts on one holding a NUL byte.
Value dictToValue(plist_t node) {
    ValueMap map;
    plist_dict_iter it = nullptr;
    plist_dict_new_iter(node, &it);
    for (;;) {
        plist_t child = nullptr;
        // The child is null after the last entry, which ends the loop. The key is fetched from the
        // child below, so none is asked for here.
        plist_dict_next_item(node, it, nullptr, &child);
        if (!child) break;
        char* rawKey = nullptr;
        if (plist_t keyNode = plist_dict_item_get_key(child)) plist_get_key_val(keyNode, &rawKey);
        MallocString key(rawKey);
        // An entry whose key cannot be read goes under the empty key, and a key met again replaces
        // the earlier value.
        map[key ? key.get() : ""] = toValue(child);
    }
    std::free(it);
    return Value(std::move(map));
}

// Items keep their positions: one with no Value counterpart becomes Null instead of being dropped.
Value arrayToValue(plist_t node) {
    ValueVector vector;
    uint32_t n = plist_array_get_size(node);
    vector.reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
        vector.push_back(toValue(plist_array_get_item(node, i)));
    }
    return Value(std::move(vector));
}

Value scalarToValue(plist_t node) {
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            uint8_t b = 0;
            plist_get_bool_val(node, &b);
            return Value(b != 0);
        }
        // A stored -1 arrives as 18446744073709551615, and the cast turns it back into -1.
        case PLIST_UINT: {
            uint64_t u = 0;
            plist_get_uint_val(node, &u);
            // Negative integers come back as their two's complement.
            return Value(static_cast<long long>(u));
        }
        case PLIST_UID: {
            uint64_t u = 0;
            plist_get_uid_val(node, &u);
            return Value(static_cast<long long>(u));
        }
        case PLIST_REAL: {
            double d = 0;
            plist_get_real_val(node, &d);
            return Value(d);
        }
        case PLIST_STRING: {
            uint64_t length = 0;
            // The pointer belongs to the node, so it is not freed here. The text is copied by its
            // length and must be copied before the tree goes away.
            const char* text = plist_get_string_ptr(node, &length);
            return Value(text ? std::string(text, length) : std::string());
        }
        case PLIST_DATA: {
            uint64_t length = 0;
            const char* bytes = plist_get_data_ptr(node, &length);
            return Value(bytes ? std::string(bytes, length) : std::string());
        }
        case PLIST_DATE: {
            int32_t sec = 0, usec = 0;
            plist_get_date_val(node, &sec, &usec);
            // Dividing by a double keeps the fraction: 10 seconds and 500000 microseconds give
            // 10.5.
            return Value(sec + usec / 1e6);
        }
        default:
            return Value();
    }
}

// True when a string or key holds a NUL byte. XML forbids the byte outright;
// a binary list can carry it inside a UTF-16 string, which the XML writer
// then shows.
bool holdsNulInText(const char* data, size_t size, plist_t root) {
    // A binary list has zero bytes in its ordinary structure, so scanning it raw would refuse
    // valid documents; only the other formats can be searched directly.
    if (!plist_is_binary(data, static_cast<uint32_t>(size))) return std::memchr(data, 0, size) != nullptr;
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root, &xml, &length);
    const bool nul = xml && std::memchr(xml, 0, length) != nullptr;
    plist_to_xml_free(xml);
    return nul;
}

// Reads no key, so it may run before holdsNulInText().
bool isNestedTooDeeply(plist_t node, int depth) {
    if (!node) return false;
    // The root has depth 0, so a node at depth 256 passes and one at 257 is refused. Returning
    // before its children are visited also bounds the recursion of this check itself.
    if (depth > kMaxDepth) return true;
    if (plist_get_node_type(node) == PLIST_ARRAY) {
        for (uint32_t i = 0, n = plist_array_get_size(node); i < n; ++i)
            if (isNestedTooDeeply(plist_array_get_item(node, i), depth + 1)) return true;
    } else if (plist_get_node_type(node) == PLIST_DICT) {
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        bool deep = false;
        // A deep child ends the loop through the flag rather than a return, so that the iterator
        // is still freed below.
        for (plist_t child = nullptr; !deep;) {
            plist_dict_next_item(node, it, nullptr, &child);
            if (!child) break;
            deep = isNestedTooDeeply(child, depth + 1);
        }
        std::free(it);
        return deep;
    }
    return false;
}

// Call only on a document that passed isNestedTooDeeply() and holdsNulInText().
Value toValue(plist_t node) {
    if (!node) return Value();
    switch (plist_get_node_type(node)) {
        case PLIST_DICT: return dictToValue(node);
        case PLIST_ARRAY: return arrayToValue(node);
        default: return scalarToValue(node);
    }
}

// nullptr for values a plist cannot hold (Null).
plist_t fromValue(const Value& value) {
    switch (value.getType()) {
        case Value::Type::Bool: return plist_new_bool(value.asBool() ? 1 : 0);
        case Value::Type::Integer: return plist_new_uint(static_cast<uint64_t>(value.asInt64()));
        case Value::Type::Double: return plist_new_real(value.asDouble());
        case Value::Type::String: return plist_new_string(value.asString().c_str());
        case Value::Type::Vector: {
            plist_t array = plist_new_array();
            for (const Value& item : value.asValueVector()) {
                // Null items are skipped, so {1, Null, 2} is written as two items and the 2 moves
                // from index 2 to index 1. The array takes ownership of each child it is given.
                if (plist_t child = fromValue(item)) plist_array_append_item(array, child);
            }
            return array;
        }
        case Value::Type::Map: {
            plist_t dict = plist_new_dict();
            for (const auto& entry : value.asValueMap()) {
                if (plist_t child = fromValue(entry.second)) {
                    plist_dict_set_item(dict, entry.first.c_str(), child);
                }
            }
            return dict;
        }
        case Value::Type::None: break;
    }
    return nullptr;
}

// A Null root writes as an empty dictionary.
PlistPtr rootForWriting(const Value& root) {
    plist_t node = fromValue(root);
    if (!node) node = plist_new_dict();
    return PlistPtr(node);
}

}  // namespace

bool Plist::parse(const char* data, size_t size, const std::string& source, Value& root) {
    // Cleared first, so that every refusal below leaves Null, whatever the caller passed in.
    root = Value();
    if (!data || size == 0) {
        log("Plist: %s is empty", source.c_str());
        return false;
    }
    // libplist takes a 32-bit size; without this test 4294967296 bytes would be cast to 0.
    if (size > std::numeric_limits<uint32_t>::max()) {
        log("Plist: %s is too large", source.c_str());
        return false;
    }
    plist_t raw = nullptr;
    plist_from_memory(data, static_cast<uint32_t>(size), &raw);
    // Takes ownership before the checks, so each early return frees the tree.
    PlistPtr node(raw);
    if (!node) {
        log("Plist: %s is not a valid property list", source.c_str());
        return false;
    }
    // Depth first: the NUL check writes the document out, recursively.
    if (isNestedTooDeeply(node.get(), 0)) {
        log("Plist: %s is nested too deeply", source.c_str());
        return false;
    }
    if (holdsNulInText(data, size, node.get())) {
        log("Plist: %s holds a NUL byte inside a string or key; it is refused", source.c_str());
        return false;
    }
    root = toValue(node.get());
    return true;
}

Value Plist::read(const char* data, size_t size, const std::string& source) {
    Value root;
    // The result can be ignored because a refused document leaves root Null.
    parse(data, size, source, root);
    return root;
}

ValueMap Plist::readMap(const char* data, size_t size, const std::string& source) {
    Value value = read(data, size, source);
    if (value.getType() == Value::Type::Map) return std::move(value.asValueMap());
    // Null is not reported here, since parse() has already logged why it refused the document.
    if (!value.isNull()) log("Plist: %s does not hold a dictionary", source.c_str());
    return {};
}

ValueVector Plist::readVector(const char* data, size_t size, const std::string& source) {
    Value value = read(data, size, source);
    if (value.getType() == Value::Type::Vector) return std::move(value.asValueVector());
    if (!value.isNull()) log("Plist: %s does not hold an array", source.c_str());
    return {};
}

std::string Plist::toXml(const Value& root) {
    PlistPtr node = rootForWriting(root);
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(node.get(), &xml, &length);
    std::string text(xml ? xml : "", xml ? length : 0);
    plist_to_xml_free(xml);
    return text;
}

std::vector<unsigned char> Plist::toBinary(const Value& root) {
    PlistPtr node = rootForWriting(root);
    char* bin = nullptr;
    uint32_t length = 0;
    plist_to_bin(node.get(), &bin, &length);
    // When no buffer was produced both ends of the range are null, which gives an empty vector.
    std::vector<unsigned char> bytes(bin, bin ? bin + length : bin);
    plist_to_bin_free(bin);
    return bytes;
}

}  // namespace engine

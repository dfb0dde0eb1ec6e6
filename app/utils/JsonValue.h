#pragma once
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

enum class JsonType { Null, Bool, Int, Float, String, Array, Object };

// A JSON value: null, bool, integer, float, string, array or object. Learner
// records, content, server requests and replies are held in it and stored as
// its compact text.
//
// Values, not handles: copying a JsonValue copies the whole tree; share one
// through a reference (`JsonValue&`). Object fields keep their order of
// insertion (and of the text they were read from). Integers and floats stay
// apart: 1 is written back as 1, 1.0 as 1.0.
//
// Nothing here throws or crashes on unexpected shapes:
// - Reading (through a const value, or with Get) never changes the value. A
//   missing field, an index past the end, or a field asked of something that
//   is not an object gives a null value; a null value has no fields and no
//   elements.
// - Writing (operator[] and Add on a non-const value) creates what it names:
//   a null value becomes an object on a field name and an array on an index
//   or Add; an array grows with nulls up to the index. A write that does not
//   fit the value (a field of an array, an element of a string, a negative
//   index) logs an error and lands in a scratch value that is thrown away, so
//   nothing stored is overwritten.
// Note that operator[] on a non-const value is a write: `user["money"]` adds
// a null "money" when it is missing. Read with Get to leave the value alone.
//
// References follow std::vector's rules: adding to or removing from an array
// or object may move its own elements and fields (those further down stay in
// place). So `v["a"] = v["b"]` with a new "a" reads a moved value; copy first
// (`JsonValue b = v["b"]; v["a"] = std::move(b);`).
class JsonValue {
public:
    struct Member;

    // Null.
    JsonValue() = default;
    JsonValue(std::nullptr_t);
    JsonValue(bool b);
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    JsonValue(T n) : data_(FromInteger(n)) {}
    // NaN or infinity is never stored: such a number becomes null, so it
    // is written as null and reads back as the reader's default.
    JsonValue(double f);
    // Kept as the shortest decimal that reads back as the same float, so
    // 0.8f is written as 0.8, not 0.800000011920929.
    JsonValue(float f);
    JsonValue(const char* s);
    JsonValue(std::string s);
    JsonValue(std::string_view s);
    // Any other pointer would silently turn into a bool.
    template <class T>
        requires(!std::same_as<std::remove_cv_t<T>, char>)
    JsonValue(T*) = delete;

    // Empty containers.
    static JsonValue Array();
    static JsonValue Object();
    // An array of count copies of element (none for a count below 1).
    static JsonValue Repeat(int count, const JsonValue& element);

    // Lenient reading. A JSON text gives its value; an empty text, a text that
    // is not JSON, and a malformed one all give null. Never throws.
    static JsonValue Parse(std::string_view text);
    // The same, and tells a malformed text apart: `error` receives the
    // reader's message when the text looks like JSON (after white space it
    // starts with { [ " - a digit, true, false or null) but cannot be read, or
    // nests deeper than kMaxDepth; it is left empty for an empty text, a
    // text that is not JSON at all (an HTML page, plain words) and a good one.
    static JsonValue Parse(std::string_view text, std::string& error);
    static constexpr int kMaxDepth = 512;

    // Compact standard JSON: no white space, strings escaped (quote,
    // backslash, control characters; other UTF-8 such as Chinese is kept as
    // is, and invalid UTF-8 becomes U+FFFD), fields in order, floats with a
    // fraction or exponent (1.0), integers without.
    std::string ToJson() const;

    JsonType Type() const { return static_cast<JsonType>(data_.index()); }
    bool IsNull() const { return Type() == JsonType::Null; }
    bool IsBool() const { return Type() == JsonType::Bool; }
    bool IsInt() const { return Type() == JsonType::Int; }
    bool IsFloat() const { return Type() == JsonType::Float; }
    bool IsNumber() const { return IsInt() || IsFloat(); }
    bool IsString() const { return Type() == JsonType::String; }
    bool IsArray() const { return Type() == JsonType::Array; }
    bool IsObject() const { return Type() == JsonType::Object; }

    // Conversions give the default when the value is not of a fitting kind;
    // no text is parsed ("60" as an int is the default).
    // A number: a float is cut toward zero; out of range is clamped.
    int ToInt(int def = 0) const;
    std::int64_t ToInt64(std::int64_t def = 0) const;
    // A number, as a double.
    double ToFloat(double def = 0.0) const;
    // A bool only.
    bool ToBool(bool def = false) const;
    // A string as it is; a number or bool as its JSON text ("60", "0.8",
    // "true"); null, arrays and objects give the default.
    std::string ToString(std::string def = {}) const;

    // Elements of an array, fields of an object, else 0.
    int Count() const;
    // Whether this is an object with the field.
    bool Has(std::string_view key) const;

    // Reading: the field or element, or a null value.
    const JsonValue& Get(std::string_view key) const;
    const JsonValue& Get(int index) const;
    const JsonValue& operator[](std::string_view key) const { return Get(key); }
    const JsonValue& operator[](int index) const { return Get(index); }

    // Writing: the field or element, created as needed (see above).
    JsonValue& operator[](std::string_view key);
    JsonValue& operator[](int index);
    // Appends to an array (a null value becomes one) and returns the new
    // element.
    JsonValue& Add(JsonValue value);
    // Removes a field or an element; false when there was none.
    bool Remove(std::string_view key);
    bool RemoveAt(int index);

    // The field names of an object in order; empty for anything else.
    std::vector<std::string> Keys() const;
    // The elements of an array / the fields of an object in order, for range
    // loops; empty for anything else. Invalidated by adding or removing.
    std::span<const JsonValue> Items() const;
    std::span<JsonValue> Items();
    std::span<const Member> Members() const;

    // Same kind and same content; an integer never equals a float.
    bool operator==(const JsonValue& other) const;

    // An index past the end grows an array only up to this many elements.
    static constexpr int kMaxGrowIndex = 100000;

private:
    using ArrayData = std::vector<JsonValue>;
    using ObjectData = std::vector<Member>;
    // Alternatives in the order of JsonType.
    using Data = std::variant<std::monostate, bool, std::int64_t, double, std::string, ArrayData, ObjectData>;

    template <class T>
    static Data FromInteger(T n);

    static JsonValue& Scratch(std::string_view what, JsonType type);
    void Write(std::string& out) const;

    Data data_;
};

struct JsonValue::Member {
    std::string key;
    JsonValue value;
    bool operator==(const Member&) const = default;
};

// Defined once Member is complete: constructing the value's variant needs
// every alternative's type whole, and some compilers check that at once.
inline JsonValue::JsonValue(std::nullptr_t) {}
inline JsonValue::JsonValue(bool b) : data_(b) {}
inline JsonValue::JsonValue(const char* s) : data_(std::string(s ? s : "")) {}
inline JsonValue::JsonValue(std::string s) : data_(std::move(s)) {}
inline JsonValue::JsonValue(std::string_view s) : data_(std::string(s)) {}

template <class T>
JsonValue::Data JsonValue::FromInteger(T n) {
    if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t)) {
        if (n > static_cast<T>(std::numeric_limits<std::int64_t>::max())) return static_cast<double>(n);
    }
    return static_cast<std::int64_t>(n);
}

// Writes ToJson (for logs and test messages).
std::ostream& operator<<(std::ostream& os, const JsonValue& value);

/*
 * Reads JSON text into a tree of values, gives tolerant access to it and writes it back as compact
 * text. The library's event reader drives a builder that fills the tree through the same Add and
 * operator[] that callers use, so objects get unique field names on both routes. Reads that find
 * nothing share one constant null, and writes that do not fit go to a per-thread throwaway value,
 * so callers can chain lookups without checking each step. Writing recurses through the tree into
 * a single string and leaves string escaping and float formatting to the library.
 */
#include "app/utils/JsonValue.h"

#include <charconv>
#include <cmath>
#include <ostream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace {

using Json = nlohmann::ordered_json;

// Used in the warning that Scratch logs.
const char* TypeName(JsonType type) {
    switch (type) {
        case JsonType::Null: return "null";
        case JsonType::Bool: return "bool";
        case JsonType::Int: return "integer";
        case JsonType::Float: return "float";
        case JsonType::String: return "string";
        case JsonType::Array: return "array";
        case JsonType::Object: return "object";
    }
    return "?";
}

// Whether the text starts the way a JSON value does, so that failing to read
// it is a malformed reply rather than something that was never JSON.
bool LooksLikeJson(std::string_view text) {
    // A UTF-8 byte order mark is not in the white space set below, so it has to go first or a good
    // text would be taken for something other than JSON.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) return false;
    text.remove_prefix(start);
    const char c = text.front();
    if (c == '{' || c == '[' || c == '"' || c == '-' || (c >= '0' && c <= '9')) return true;
    return text.starts_with("true") || text.starts_with("false") || text.starts_with("null");
}

// Builds the tree straight from the reader's events. Duplicate field names
// keep the first position and the last value, as the library's own reader does.
class TreeBuilder : public nlohmann::json_sax<Json> {
public:
    // The root must outlive the builder and stay where it is, because open_ holds pointers into
    // it. An event that returns false stops the reader; as Put never returns null, only Open and
    // parse_error do so.
    explicit TreeBuilder(JsonValue& root) : root_(root) {}

    const std::string& Error() const { return error_; }

    bool null() override { return Put(JsonValue()) != nullptr; }
    bool boolean(bool b) override { return Put(b) != nullptr; }
    bool number_integer(number_integer_t n) override { return Put(n) != nullptr; }
    // A value above the int64 range becomes a double in the JsonValue constructor, so
    // 18446744073709551615 is kept as a float, rounded.
    bool number_unsigned(number_unsigned_t n) override { return Put(n) != nullptr; }
    bool number_float(number_float_t f, const string_t&) override { return Put(f) != nullptr; }
    bool string(string_t& s) override { return Put(std::move(s)) != nullptr; }
    bool binary(binary_t&) override { return Put(JsonValue()) != nullptr; }  // not produced by JSON text
    bool start_object(std::size_t) override { return Open(JsonValue::Object()); }
    bool key(string_t& k) override {
        // Held until the field's value arrives. Put uses it before a nested object can bring its
        // own keys, so one slot is enough for any depth.
        key_ = std::move(k);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(JsonValue::Array()); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        error_ = e.what();
        return false;
    }

private:
    JsonValue* Put(JsonValue value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        JsonValue& parent = *open_.back();
        if (parent.IsArray()) return &parent.Add(std::move(value));
        // A repeated name finds its existing field, which the next line overwrites:
        // {"a":1,"b":2,"a":3} gives a = 3, then b = 2.
        JsonValue& field = parent[key_];
        field = std::move(value);
        return &field;
    }

    // Only the innermost open container grows, so the pointers to the outer
    // ones stay valid.
    bool Open(JsonValue container) {
        // Checked before the container is stored: with 512 already open, the 513th is refused.
        // This also bounds how deep Write recurses over a tree that was read from text.
        if (static_cast<int>(open_.size()) >= JsonValue::kMaxDepth) {
            error_ = "nesting deeper than " + std::to_string(JsonValue::kMaxDepth) + " levels";
            return false;
        }
        open_.push_back(Put(std::move(container)));
        return true;
    }

    bool Close() {
        open_.pop_back();
        return true;
    }

    JsonValue& root_;
    // The containers not yet closed, outermost first; the last one receives the next value. Empty
    // before the root value and again after it is complete.
    std::vector<JsonValue*> open_;
    std::string key_;
    std::string error_;
};

// What the Get overloads return a reference to when nothing is found. Constant initialization
// makes it ready before any dynamic initializer of another static could call Get.
constinit const JsonValue kNull;

void AppendEscaped(std::string& out, const std::string& s) {
    // Appends the text with its quotes. The false keeps non-ASCII characters unescaped, and the
    // replace handler matters because the default one throws on invalid UTF-8.
    out += Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string FloatText(double f) { return Json(f).dump(); }

}  // namespace

JsonValue::JsonValue(double f) : data_(std::isfinite(f) ? Data(f) : Data()) {}

JsonValue::JsonValue(float f) {
    if (!std::isfinite(f)) return;
    char buf[32];
    // The shortest text for 0.8f is "0.8", and reading that back as a double gives 0.8. Converting
    // directly would keep the float's binary error and show it in the written text.
    const auto written = std::to_chars(buf, buf + sizeof buf, f);
    double d = f;
    std::from_chars(buf, written.ptr, d);
    data_ = d;
}

JsonValue JsonValue::Array() {
    JsonValue v;
    v.data_ = ArrayData{};
    return v;
}

JsonValue JsonValue::Object() {
    JsonValue v;
    v.data_ = ObjectData{};
    return v;
}

JsonValue JsonValue::Repeat(int count, const JsonValue& element) {
    ArrayData items;
    // Without the guard a negative count would turn into a huge size_t. The result is an empty
    // array then, not null.
    if (count > 0) items.assign(static_cast<size_t>(count), element);
    JsonValue v;
    v.data_ = std::move(items);
    return v;
}

JsonValue JsonValue::Parse(std::string_view text) {
    std::string error;
    return Parse(text, error);
}

JsonValue JsonValue::Parse(std::string_view text, std::string& error) {
    error.clear();
    if (!LooksLikeJson(text)) return {};
    JsonValue root;
    TreeBuilder builder(root);
    // The reader is strict about the end, so text after the first value, as in "{} x", is an error
    // too. On failure the partly built root is dropped and the caller gets null.
    if (Json::sax_parse(text.begin(), text.end(), &builder)) return root;
    error = builder.Error();
    return {};
}

std::string JsonValue::ToJson() const {
    std::string out;
    Write(out);
    return out;
}

void JsonValue::Write(std::string& out) const {
    switch (Type()) {
        case JsonType::Null: out += "null"; break;
        case JsonType::Bool: out += std::get<bool>(data_) ? "true" : "false"; break;
        case JsonType::Int: {
            // The longest int64, -9223372036854775808, takes 20 characters. to_chars adds no
            // terminator, so the returned end pointer marks the length.
            char buf[24];
            out.append(buf, std::to_chars(buf, buf + sizeof buf, std::get<std::int64_t>(data_)).ptr);
            break;
        }
        case JsonType::Float: out += FloatText(std::get<double>(data_)); break;
        case JsonType::String: AppendEscaped(out, std::get<std::string>(data_)); break;
        case JsonType::Array: {
            out += '[';
            bool first = true;
            for (const JsonValue& item : std::get<ArrayData>(data_)) {
                if (!first) out += ',';
                first = false;
                item.Write(out);
            }
            out += ']';
            break;
        }
        case JsonType::Object: {
            out += '{';
            bool first = true;
            for (const Member& m : std::get<ObjectData>(data_)) {
                if (!first) out += ',';
                first = false;
                AppendEscaped(out, m.key);
                out += ':';
                m.value.Write(out);
            }
            out += '}';
            break;
        }
    }
}

std::int64_t JsonValue::ToInt64(std::int64_t def) const {
    if (const auto* n = std::get_if<std::int64_t>(&data_)) return *n;
    if (const auto* f = std::get_if<double>(&data_)) {
        // 2^63 is exact as a double; anything at or beyond it would overflow the cast.
        constexpr double kLimit = 9223372036854775808.0;
        // No NaN check is needed, as the constructors turn NaN into null. Within the limits the
        // cast cuts toward zero: 2.9 gives 2 and -2.9 gives -2.
        if (*f >= kLimit) return std::numeric_limits<std::int64_t>::max();
        if (*f <= -kLimit) return std::numeric_limits<std::int64_t>::min();
        return static_cast<std::int64_t>(*f);
    }
    return def;
}

int JsonValue::ToInt(int def) const {
    if (!IsNumber()) return def;
    // Going through int64 clamps a float twice: 1e300 becomes the int64 maximum here and the int
    // maximum below.
    const std::int64_t n = ToInt64();
    if (n > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (n < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(n);
}

double JsonValue::ToFloat(double def) const {
    if (const auto* f = std::get_if<double>(&data_)) return *f;
    if (const auto* n = std::get_if<std::int64_t>(&data_)) return static_cast<double>(*n);
    return def;
}

bool JsonValue::ToBool(bool def) const {
    const auto* b = std::get_if<bool>(&data_);
    return b ? *b : def;
}

std::string JsonValue::ToString(std::string def) const {
    switch (Type()) {
        case JsonType::String: return std::get<std::string>(data_);
        case JsonType::Bool:
        case JsonType::Int:
        // ToJson would put quotes around a string, which is why strings have their own case above.
        case JsonType::Float: return ToJson();
        default: return def;
    }
}

int JsonValue::Count() const {
    if (const auto* a = std::get_if<ArrayData>(&data_)) return static_cast<int>(a->size());
    if (const auto* o = std::get_if<ObjectData>(&data_)) return static_cast<int>(o->size());
    return 0;
}

bool JsonValue::Has(std::string_view key) const {
    const auto* o = std::get_if<ObjectData>(&data_);
    if (!o) return false;
    for (const Member& m : *o)
        if (m.key == key) return true;
    return false;
}

// The reference points into this object, or at the shared null, so Get("a").Get("b") works even
// when "a" is missing. Changing the object's fields may invalidate it.
const JsonValue& JsonValue::Get(std::string_view key) const {
    if (const auto* o = std::get_if<ObjectData>(&data_))
        for (const Member& m : *o)
            if (m.key == key) return m.value;
    return kNull;
}

const JsonValue& JsonValue::Get(int index) const {
    const auto* a = std::get_if<ArrayData>(&data_);
    if (!a || index < 0 || static_cast<size_t>(index) >= a->size()) return kNull;
    return (*a)[index];
}

// One value per thread, so dropped writes on different threads do not meet. It is reset on each
// call so that an earlier dropped write cannot be read back. Two references from the same thread
// name the same value. A chained write such as v["a"]["b"] on a string warns once: the scratch is
// null by then and accepts "b".
JsonValue& JsonValue::Scratch(std::string_view what, JsonType type) {
    engine::Log::Warning("JsonValue: " + std::string(what) + " cannot be written in a " + TypeName(type) +
                         " value; the write is dropped");
    thread_local JsonValue scratch;
    scratch = JsonValue();
    return scratch;
}

JsonValue& JsonValue::operator[](std::string_view key) {
    if (IsNull()) data_ = ObjectData{};
    auto* o = std::get_if<ObjectData>(&data_);
    if (!o) return Scratch("field \"" + std::string(key) + "\"", Type());
    for (Member& m : *o)
        if (m.key == key) return m.value;
    // Appending keeps insertion order, but may move the other fields, so references to them taken
    // earlier must not be used afterwards.
    o->push_back({std::string(key), JsonValue()});
    return o->back().value;
}

JsonValue& JsonValue::operator[](int index) {
    // Elements that exist can be reached at any index, since Add and Parse may build arrays longer
    // than the growth limit; the limit applies only to growing. Index 99999 on a null value makes
    // 100000 elements, while 100000 is refused. This is settled before the conversion below, so a
    // refused index leaves a null value null.
    const bool fits = index >= 0 && (index < Count() || index < kMaxGrowIndex);
    if (IsNull() && fits) data_ = ArrayData{};
    auto* a = std::get_if<ArrayData>(&data_);
    if (!a || !fits) return Scratch("element " + std::to_string(index), Type());
    // Index 5 on an array of 2 resizes it to 6, with nulls at 2 to 4.
    if (static_cast<size_t>(index) >= a->size()) a->resize(static_cast<size_t>(index) + 1);
    return (*a)[index];
}

// The value is taken by copy or move before the array grows, so adding one of the array's own
// elements, as in v.Add(v.Get(0)), works.
JsonValue& JsonValue::Add(JsonValue value) {
    if (IsNull()) data_ = ArrayData{};
    auto* a = std::get_if<ArrayData>(&data_);
    if (!a) return Scratch("an element", Type());
    return a->emplace_back(std::move(value));
}

bool JsonValue::Remove(std::string_view key) {
    auto* o = std::get_if<ObjectData>(&data_);
    if (!o) return false;
    for (auto it = o->begin(); it != o->end(); ++it) {
        if (it->key == key) {
            // Returning at once is needed because the erase invalidates the iterator, and enough
            // because field names are unique. The fields after it move up and keep their order.
            o->erase(it);
            return true;
        }
    }
    return false;
}

bool JsonValue::RemoveAt(int index) {
    auto* a = std::get_if<ArrayData>(&data_);
    if (!a || index < 0 || static_cast<size_t>(index) >= a->size()) return false;
    a->erase(a->begin() + index);
    return true;
}

// The names are copies, so a caller can loop over them while removing fields, which would
// invalidate a loop over Members.
std::vector<std::string> JsonValue::Keys() const {
    std::vector<std::string> keys;
    for (const Member& m : Members()) keys.push_back(m.key);
    return keys;
}

std::span<const JsonValue> JsonValue::Items() const {
    if (const auto* a = std::get_if<ArrayData>(&data_)) return *a;
    return {};
}

// Elements may be changed through this view, but their number may not; adding or removing leaves
// the span pointing at old storage.
std::span<JsonValue> JsonValue::Items() {
    if (auto* a = std::get_if<ArrayData>(&data_)) return *a;
    return {};
}

std::span<const JsonValue::Member> JsonValue::Members() const {
    if (const auto* o = std::get_if<ObjectData>(&data_)) return *o;
    return {};
}

// The variant compares the kind first, so 1 and 1.0 differ. Fields are compared in order:
// {"a":1,"b":2} does not equal {"b":2,"a":1}.
bool JsonValue::operator==(const JsonValue& other) const { return data_ == other.data_; }

std::ostream& operator<<(std::ostream& os, const JsonValue& value) { return os << value.ToJson(); }

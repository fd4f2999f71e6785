#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// Builds a document from the parser's events, as the library's own parser
// does (a repeated member name keeps its first place and takes the last
// value), but without its cost for large objects: finding a member of an
// order-keeping object is a linear search, which makes reading an object
// with many members quadratic. Large objects get a name index while they
// are built.
class JsonDomBuilder : public nlohmann::json_sax<nlohmann::ordered_json>
{
public:
    using Json = nlohmann::ordered_json;

    // Builds into `root`, which is overwritten by the first value.
    explicit JsonDomBuilder(Json& root);
    ~JsonDomBuilder() override;

    // True once a complete value has been built.
    bool Complete() const { return m_started && m_open.empty(); }

    bool null() override;
    bool boolean(bool value) override;
    bool number_integer(number_integer_t value) override;
    bool number_unsigned(number_unsigned_t value) override;
    bool number_float(number_float_t value, const string_t& text) override;
    bool string(string_t& value) override;
    bool binary(binary_t& value) override;
    bool start_object(std::size_t count) override;
    bool key(string_t& name) override;
    bool end_object() override;
    bool start_array(std::size_t count) override;
    bool end_array() override;
    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::detail::exception& error) override;

private:
    using NameIndex = std::unordered_map<std::string, std::size_t>;
    struct OpenValue
    {
        Json* value;
        std::unique_ptr<NameIndex> names; // only for large objects
    };

    Json* Add(Json&& value);
    Json* MemberSlot(OpenValue& object, string_t& name);

    Json& m_root;
    std::vector<OpenValue> m_open;
    Json* m_memberSlot = nullptr;
    bool m_started = false;
};

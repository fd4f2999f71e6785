/*
 * Offers the parser's SAX events as plain methods and forwards them to a json_sax handler. Start
 * events go through Enter before the handler sees them and end events through Leave, so arrays and
 * objects share one depth. A false from either the guard or the handler stops the parse, and
 * TooDeep tells afterwards whether it was the guard.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

// Sits between the parser and a handler: passes every event on, stops the
// parse when arrays and objects nest deeper than the limit, and turns the
// parser's errors into exceptions.
class JsonDepthGuard
{
public:
    using Json = nlohmann::ordered_json;
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    JsonDepthGuard(nlohmann::json_sax<Json>& handler, int maxDepth);

    bool TooDeep() const { return m_tooDeep; }

    bool null() { return m_handler.null(); }
    bool boolean(bool value) { return m_handler.boolean(value); }
    bool number_integer(number_integer_t value) { return m_handler.number_integer(value); }
    bool number_unsigned(number_unsigned_t value) { return m_handler.number_unsigned(value); }
    bool number_float(number_float_t value, const string_t& text) { return m_handler.number_float(value, text); }
    bool string(string_t& value) { return m_handler.string(value); }
    bool binary(binary_t& value) { return m_handler.binary(value); }
    bool key(string_t& name) { return m_handler.key(name); }
    // The && keeps a refused start from the handler, which thus sees no level beyond the limit.
    bool start_object(std::size_t count) { return Enter() && m_handler.start_object(count); }
    bool end_object() { return Leave() && m_handler.end_object(); }
    bool start_array(std::size_t count) { return Enter() && m_handler.start_array(count); }
    bool end_array() { return Leave() && m_handler.end_array(); }

    template <class Exception>
    bool parse_error(std::size_t /*position*/, const std::string& /*lastToken*/, const Exception& error)
    {
        // Thrown as the type the parser passed, so that nothing is sliced off to a base class.
        throw error;
    }

private:
    bool Enter();
    bool Leave();

    // Held by reference, so the handler must outlive the guard.
    nlohmann::json_sax<Json>& m_handler;
    const int m_maxDepth;
    int m_depth = 0;
    // Nothing clears this or resets m_depth, so each parse needs a guard of its own.
    bool m_tooDeep = false;
};

/*
 * Turns a stream of parser events into one document tree under the caller's root. Each value goes
 * through Add, which places it according to the innermost open container; starting an object or
 * array also pushes a pointer to it on m_open, and its end pops it. Inside an object, key has to
 * come before each value, since it picks the slot that Add then fills. Only the innermost
 * container grows, so the pointers held to the outer ones stay valid.
 */
#include "JsonDomBuilder.h"

namespace
{
// Below this many members a linear search is faster than an index.
const std::size_t kIndexFromMembers = 32;
}

JsonDomBuilder::JsonDomBuilder(Json& root) : m_root(root)
{
}

JsonDomBuilder::~JsonDomBuilder() = default;

// Puts a value where the parser is: the root, the end of the open array,
// or the slot of the member whose name came last.
JsonDomBuilder::Json* JsonDomBuilder::Add(Json&& value)
{
    if (m_open.empty())
    {
        m_started = true;
        m_root = std::move(value);
        return &m_root;
    }
    Json& container = *m_open.back().value;
    if (container.is_array())
    {
        auto& array = container.get_ref<Json::array_t&>();
        array.push_back(std::move(value));
        return &array.back();
    }
    *m_memberSlot = std::move(value);
    return m_memberSlot;
}

bool JsonDomBuilder::null()
{
    Add(Json(nullptr));
    return true;
}

bool JsonDomBuilder::boolean(bool value)
{
    Add(Json(value));
    return true;
}

bool JsonDomBuilder::number_integer(number_integer_t value)
{
    Add(Json(value));
    return true;
}

bool JsonDomBuilder::number_unsigned(number_unsigned_t value)
{
    Add(Json(value));
    return true;
}

bool JsonDomBuilder::number_float(number_float_t value, const string_t& /*text*/)
{
    Add(Json(value));
    return true;
}

bool JsonDomBuilder::string(string_t& value)
{
    Add(Json(std::move(value)));
    return true;
}

bool JsonDomBuilder::binary(binary_t& value)
{
    Add(Json::binary(std::move(value)));
    return true;
}

bool JsonDomBuilder::start_object(std::size_t /*count*/)
{
    Json* object = Add(Json(Json::value_t::object));
    m_open.push_back({object, nullptr});
    return true;
}

bool JsonDomBuilder::key(string_t& name)
{
    // The next value uses this slot before the keys of a nested object can replace it.
    m_memberSlot = MemberSlot(m_open.back(), name);
    return true;
}

JsonDomBuilder::Json* JsonDomBuilder::MemberSlot(OpenValue& object, string_t& name)
{
    auto& members = object.value->get_ref<Json::object_t&>();
    if (object.names)
    {
        // Offers the position the name would take at the end; for a name already indexed,
        // try_emplace keeps the old position.
        const auto [found, added] = object.names->try_emplace(name, members.size());
        if (!added)
            return &(members.begin() + static_cast<std::ptrdiff_t>(found->second))->second;
    }
    else
    {
        for (auto& member : members)
        {
            // A repeated name gets its old slot back: a=1, b=2, a=3 ends as a=3, b=2.
            if (member.first == name)
                return &member.second;
        }
        // With 31 members stored, a 32nd name builds the index: positions 0 to 30, then 31 for the
        // new one.
        if (members.size() + 1 >= kIndexFromMembers)
        {
            object.names = std::make_unique<NameIndex>();
            for (std::size_t index = 0; index < members.size(); ++index)
                object.names->emplace((members.begin() + static_cast<std::ptrdiff_t>(index))->first, index);
            object.names->emplace(name, members.size());
        }
    }
    // ordered_map's own emplace_back would search again: add at the end.
    members.Container::emplace_back(std::move(name), nullptr);
    return &members.back().second;
}

bool JsonDomBuilder::end_object()
{
    m_open.pop_back();
    return true;
}

bool JsonDomBuilder::start_array(std::size_t /*count*/)
{
    Json* array = Add(Json(Json::value_t::array));
    m_open.push_back({array, nullptr});
    return true;
}

bool JsonDomBuilder::end_array()
{
    m_open.pop_back();
    return true;
}

bool JsonDomBuilder::parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&)
{
    // Values built before the error stay in the root.
    return false;
}

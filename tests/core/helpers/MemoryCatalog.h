/*
 * Lays out a .mo image once, at construction, and hands it to the toolkit whenever a catalog is
 * asked for. The bytes are lent, not copied, so this object must outlive their reading.
 */
#pragma once

#include <wx/translation.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A catalog of the program's domain held in memory, in the .mo layout:
// for a translation worded as no shipped catalog words it.
class MemoryCatalog : public wxTranslationsLoader
{
public:
    explicit MemoryCatalog(const std::vector<std::pair<std::string, std::string>>& texts) : m_mo(MoBytes(texts)) {}

    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString&) override
    {
        // The language asked for is ignored: each one gets the same texts.
        return wxMsgCatalog::CreateFromData(wxScopedCharBuffer::CreateNonOwned(m_mo.data(), m_mo.size()), domain);
    }
    wxArrayString GetAvailableTranslations(const wxString&) const override
    {
        wxArrayString languages;
        languages.push_back("fr");
        return languages;
    }

private:
    static void Put32(std::string& bytes, std::uint32_t value)
    {
        // Lowest byte first on any host: 0x950412de becomes DE 12 04 95.
        for (int shift = 0; shift < 32; shift += 8)
            bytes += static_cast<char>((value >> shift) & 0xFF);
    }

    // Header, the tables of originals and translations, then their texts.
    static std::string MoBytes(std::vector<std::pair<std::string, std::string>> texts)
    {
        // The entry with the empty original carries the charset, and sorting puts it first; .mo
        // originals stand in ascending order.
        texts.insert(texts.begin(), {"", "Content-Type: text/plain; charset=UTF-8\n"});
        std::sort(texts.begin(), texts.end());
        const std::uint32_t count = static_cast<std::uint32_t>(texts.size());
        // Seven 4-byte header fields make 28, and each table row takes 8. One text given makes
        // count 2: tables at 28 and 44, strings from 60.
        const std::uint32_t originals = 28, translations = originals + 8 * count;
        std::uint32_t offset = translations + 8 * count;
        std::string header, tables, strings;
        Put32(header, 0x950412de);
        Put32(header, 0);
        Put32(header, count);
        Put32(header, originals);
        Put32(header, translations);
        Put32(header, 0);
        Put32(header, offset);
        for (const bool original : {true, false})
        {
            for (const auto& [msgid, msgstr] : texts)
            {
                const std::string& text = original ? msgid : msgstr;
                Put32(tables, static_cast<std::uint32_t>(text.size()));
                // Taken before the text is appended; the length leaves out the closing NUL, which
                // still moves the next offset on.
                Put32(tables, offset + static_cast<std::uint32_t>(strings.size()));
                strings += text + '\0';
            }
        }
        return header + tables + strings;
    }

    std::string m_mo;
};

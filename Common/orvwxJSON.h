#pragma once

// orvJSON: the parser the programs read JSON with, and its bounds.

#include "InputBytes.h"

#include <nlohmann/json.hpp>

#include <cstddef>

class wxInputStream;

namespace orvJSON
{
using JsonSax = nlohmann::json_sax<nlohmann::ordered_json>;

// Parses everything `stream` delivers, handing the parser's events to
// `handler`: a file is read in one pass without holding all of it. On
// failure the reason is logged. Bytes after the document, a NUL byte
// included, make the text unreadable, and so does a stream that ends in a
// read error.
bool ParseJSONFromFile(wxInputStream& stream, JsonSax& handler);

// A string may unescape to at most this many bytes. The texts of a weigh-in
// record are a date, a time and a source name, a few bytes each; 64 KiB is
// far beyond any of them, and a file that holds a longer text (a name or a
// value) is no export: it fails with a message instead of holding text of
// any size.
constexpr std::size_t kLongestText = 64 * 1024;
// The parser's lexer keeps every byte since the last string or number
// began (for its messages): a long number, or a long run of brackets,
// commas and literals (a list of many empty records), costs it a byte for
// each. The fast reader takes any number of records, each up to a few MB,
// and the text it refuses is held whole for this parser, so the lexer may
// hold as much as the largest input the program holds whole
// (InputBytes::kMaxSize): whatever the fast reader takes, this parser
// takes too. Its copy comes beside the text held, so on such a file the
// two may together hold up to twice that text. Spaces do not count: a
// long run of them is left out of what the lexer reads.
constexpr std::size_t kLongestRun = static_cast<std::size_t>(InputBytes::kMaxSize);

// Arrays and objects may nest this deep. Copying and writing JSON text are
// recursive in the library, so deeper documents are refused when read.
constexpr int kMaxNestingDepth = 512;
} // namespace orvJSON

// Windows code page 932 at the file boundary.
//
// Encoding also takes the few characters that other tables give for a
// CP932 character (U+301C 〜 for ～ 0x8160 and its kin) as that character,
// so they are stored as Windows would store what they stand for.
//
// Decoding reads every pair as Windows does, also the pairs that are not the
// form Windows writes (NEC row 13, IBM and NEC-selected IBM extensions);
// encoding writes each character in its preferred form (core/cp932_forms.h),
// so such a pair is written back as the preferred pair of its character.
// Decoding never fails: a byte that does not start a CP932 character (an
// invalid byte, a truncated pair) is decoded to the reserved code unit
// U+DC00 + byte, and encoding turns that code unit back into the same byte.
// So decode(encode(decode(b))) == decode(b) for every byte string b, and
// encode(decode(b)) == b when b holds no non-preferred pair.
// A reserved lead byte must not be written directly before a byte it pairs
// with: the two would read back as another character. The character after
// it then takes another of its forms where one avoids that; otherwise the
// reserved unit has no form.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text.h"

namespace tornelle {

Text cp932Decode(std::string_view bytes);
// Decodes as cp932Decode does, appending to `out`.
void cp932DecodeAppend(std::string_view bytes, Text& out);

// Strict encoding: false (and `out` unspecified) when a character has no
// CP932 form; `badIndex`, when given, receives the UTF-16 offset of the first
// such character.
bool cp932Encode(TextView text, std::string& out, std::size_t* badIndex = nullptr);

// Whether the text holds a reserved unit: a byte that decoding could not
// read, kept as it was.
bool holdsReservedUnit(TextView text);

// Offset of the first character that CP932 cannot hold, if any.
std::optional<std::size_t> firstUnencodable(TextView text);

// The text as CP932 gives it back once stored: each look-alike replaced by
// the character it is stored as (U+301C 〜 by U+FF5E ～), all else as it is.
Text readBackForm(TextView text);

// The characters CP932 cannot hold, each once, in the order they first
// appear: views into `text` of one code point (a surrogate pair, a lone
// surrogate or a reserved unit without a form).
std::vector<TextView> unencodableCharacters(TextView text);

// Replaces every character that CP932 cannot hold by '?'; returns whether
// anything was replaced.
bool replaceUnencodable(Text& text);

}  // namespace tornelle

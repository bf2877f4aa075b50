// Bounded copies between the project's UTF-8 texts and the interface's
// UTF-16 buffers (String128 and the like). Every copy terminates its
// destination when it has room for anything, never splits a character
// (a surrogate pair or a UTF-8 sequence), and says whether all of it fitted.
// Malformed input becomes U+FFFD.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vst3_base.h"

namespace vst3 {

namespace detail {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 character at s (not at its end), advancing s past it;
// a malformed or truncated sequence yields U+FFFD and consumes one byte.
inline char32_t decodeUtf8(const unsigned char*& s) {
    const unsigned char lead = *s;
    if (lead < 0x80) {
        ++s;
        return lead;
    }
    int length = 0;
    char32_t cp = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, least = 0x10000;
    } else {
        ++s;
        return kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        if ((s[i] & 0xC0) != 0x80) {
            ++s;
            return kReplacement;
        }
        cp = (cp << 6) | (s[i] & 0x3F);
    }
    // Overlong forms, UTF-16 surrogates and values past U+10FFFF are not characters.
    if (cp < least || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        ++s;
        return kReplacement;
    }
    s += length;
    return cp;
}

// Decodes one UTF-16 character at s (of which at most left units may be
// read), advancing s; an unpaired surrogate yields U+FFFD.
inline char32_t decodeUtf16(const char16*& s, std::size_t left) {
    const char32_t first = *s++;
    if (first < 0xD800 || first > 0xDFFF) return first;
    if (first <= 0xDBFF && left >= 2 && *s >= 0xDC00 && *s <= 0xDFFF) {
        const char32_t second = *s++;
        return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
    }
    return kReplacement;
}

}  // namespace detail

// UTF-8 src into dest, which holds capacity UTF-16 units, terminator included.
// A null src copies the empty text.
inline bool copyUtf8ToUtf16(char16* dest, const char* src, std::size_t capacity) {
    if (dest == nullptr || capacity == 0) return false;
    if (src == nullptr) src = "";
    const auto* s = reinterpret_cast<const unsigned char*>(src);
    std::size_t used = 0;
    while (*s != 0) {
        const unsigned char* next = s;
        const char32_t cp = detail::decodeUtf8(next);
        const std::size_t units = cp >= 0x10000 ? 2 : 1;
        if (used + units + 1 > capacity) break;
        if (units == 2) {
            dest[used++] = static_cast<char16>(0xD800 + ((cp - 0x10000) >> 10));
            dest[used++] = static_cast<char16>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            dest[used++] = static_cast<char16>(cp);
        }
        s = next;
    }
    dest[used] = 0;
    return *s == 0;
}

// UTF-16 src, terminated or srcCapacity units long, whichever comes first,
// into dest, which holds capacity bytes, terminator included. A null src
// copies the empty text.
inline bool copyUtf16ToUtf8(char* dest, const char16* src, std::size_t capacity, std::size_t srcCapacity = SIZE_MAX) {
    if (dest == nullptr || capacity == 0) return false;
    std::size_t used = 0;
    const char16* s = src;
    const char16* end = src;
    if (src != nullptr) {
        while (static_cast<std::size_t>(end - src) < srcCapacity && *end != 0) ++end;
    }
    while (s != end) {
        const char16* next = s;
        const char32_t cp = detail::decodeUtf16(next, static_cast<std::size_t>(end - s));
        char bytes[4];
        std::size_t n = 0;
        if (cp < 0x80) {
            bytes[n++] = static_cast<char>(cp);
        } else if (cp < 0x800) {
            bytes[n++] = static_cast<char>(0xC0 | (cp >> 6));
            bytes[n++] = static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            bytes[n++] = static_cast<char>(0xE0 | (cp >> 12));
            bytes[n++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            bytes[n++] = static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            bytes[n++] = static_cast<char>(0xF0 | (cp >> 18));
            bytes[n++] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            bytes[n++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            bytes[n++] = static_cast<char>(0x80 | (cp & 0x3F));
        }
        if (used + n + 1 > capacity) break;
        for (std::size_t i = 0; i < n; ++i) dest[used++] = bytes[i];
        s = next;
    }
    dest[used] = '\0';
    return s == end;
}

// The same for fixed buffers such as String128 and the class info fields.
template <std::size_t N>
bool copyText(char16 (&dest)[N], const char* src) {
    return copyUtf8ToUtf16(dest, src, N);
}

template <std::size_t N, std::size_t M>
bool copyText(char (&dest)[N], const char16 (&src)[M]) {
    return copyUtf16ToUtf8(dest, src, N, M);
}

}  // namespace vst3

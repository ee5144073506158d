// The built-in text styles that every database's text-style list holds.
#pragma once

struct STextStyleDefault {
    const char* m_name;
    const char* m_definition;
};

constexpr int TEXT_STYLE_BUILTIN_COUNT = 197;
const STextStyleDefault* GetTextStyleDefaults(int& count);

// Bracket expressions in texts filled in for a record: "[as 1 2]", "[e, (%),<PetName>]" ...
// Stored forms and built-in templates carry them, so kinds, defaults and results are fixed.
#pragma once

#include "platform/base/String.h"

// Replaces every outermost expression between "[" and "]" by its value.
CString ExpandBracketExpressions(const CString& text);

// The value of one expression (text without the outer brackets).
CString EvaluateBracketExpression(const CString& expression);

// Limits that keep a value taken from a record from blowing a text up.
constexpr int BRACKET_MAX_PAD_WIDTH = 1000;
// Expressions nested deeper than this give an empty value.
constexpr int BRACKET_MAX_NESTING = 100;

// The text an arithmetic expression gives for a division by zero, and for a money result
// beyond what a packed amount holds.
constexpr const char* BRACKET_DIV0_TEXT = "#DIV/0!";
constexpr const char* BRACKET_BAD_AMOUNT_TEXT = "Invalid amount";

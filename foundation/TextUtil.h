// Small text utilities shared across the program: letter case, spaces and line breaks,
// text-style descriptors, colour helpers, hexadecimal text, three-state value keys,
// character-pair signatures and the file scrambling routine.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

// ---- Letter case --------------------------------------------------------------------------
// 0 unchanged, 1 upper, 2 lower, 3 sentence, 4 title, 5 toggled; other kinds: unchanged.
CString ChangeTextCase(const CString& text, int kind);
CString GetTextCaseMenuText(int kind);
// A name as it reads inside a sentence ("VAT Codes" in "4 VAT codes"): in lower case, except
// its words written in capitals (VAT, HTML), which keep them.
CString LowerCaseInSentence(LPCTSTR text);
// "n" 0, "u" 1, "l" 2, "s" 3, "t" 4, "o" 5.
CString TextCaseKindToLetter(int kind);
bool ParseTextCaseKind(const CString& text, int& kind);

// ---- Spaces and lines ----------------------------------------------------------------------
void CollapseSpaces(CString& text);
CString JoinWithSpaces(const CString& a, const CString& b, const CString& c = CString());
CString UnwrapLineBreaks(LPCTSTR text);

// ---- Text-style descriptor -----------------------------------------------------------------
enum ETextStyleFlag : WORD {
    tsf_bold = 0x01,
    tsf_italic = 0x02,
    tsf_underline = 0x04,
    tsf_smallcaps = 0x08,
    tsf_allcaps = 0x10,
    tsf_bigger = 0x20,
    tsf_fixedwidth = 0x40,
    tsf_smaller = 0x80,  // HTML only
};

constexpr COLORREF AUTO_COLOUR = 0xFF000000u;

struct CTextStyleFlags {
    WORD m_wFlags = 0;
    COLORREF m_colour = AUTO_COLOUR;
};

// Reads the effects' words; the word that gave the colour, as it stands (without brackets), goes
// to *pColourText when asked for (empty when no word gave one).
void ParseTextStyle(CTextStyleFlags& style, const CString& text, CString* pColourText = nullptr);
// The effects' words; the colour by its name (or colour text), or as colourText spells it when
// that is given (a spelling ParseTextStyle read for this colour).
CString TextStyleToNames(const CTextStyleFlags& style, const CString& colourText = CString());
CString TextStyleToDisplayText(const CTextStyleFlags& style);
CString TextStyleToMarkup(const CTextStyleFlags& style);
CString MarkupToHtml(const CTextStyleFlags& style, bool opening);
CString TextStyleColourToText(const CTextStyleFlags& style);

// ---- Colours -------------------------------------------------------------------------------
// The colour named by the word after the first "#": red, blue or green; else automatic.
COLORREF ParseColourSuffix(const CString& text);
// n colours from the first towards the second: the second's hue, lightness and saturation
// stepping from the first's to the second's.
void MakeColourRamp(COLORREF first, COLORREF second, int n, CDWordArray& colours);

// ---- String arrays -------------------------------------------------------------------------
void TruncateAtChar(CStringArray& items, char ch, CStringArray* parallel);

// ---- Hexadecimal text ----------------------------------------------------------------------
CString HexEncodeString(const CString& text);
bool HexDecodeString(const CString& text, CString& out);

// ---- Three-state value keys ----------------------------------------------------------------
// "t_12": the three-state letter of the flag (0 f, 1 t, 2 i), "_" and the value.
CString MakeKindKey(int flag3, int value);
bool ParseKindKey(const CString& text, int& flag3, int& value);
CString FormatIntValue(int value);
bool ParseSignedValue(const CString& text, int& value);

// ---- Character-pair signatures -------------------------------------------------------------
struct CCharPairSignature {
    DWORD m_bits[53] = {};
    BOOL m_bNotEmpty = FALSE;
};

bool MakeCharPairSignature(CCharPairSignature& signature, const CString& text);
double SignatureSimilarity(const CCharPairSignature& a, const CCharPairSignature& b);

// ---- Paths and numbers ---------------------------------------------------------------------
int GetMaxEditTextLength();
CString ResolvePath(const CString& path, const CString& baseFolder);
double NthRoot(double n, double x);

// ---- Shared with the bracket expressions ---------------------------------------------------
// Every occurrence of ch replaced by the replacement character.
CString ReplaceChar(const CString& text, char ch, char replacement);
// The value times 100 with the "InbreedingPrecision" number of decimals, then "%".
CString FormatPercentage(double value);
int GetInbreedingPrecision();
void SetInbreedingPrecision(int precision);

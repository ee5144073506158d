#include "database/EntFieldTable.h"

#include "platform/base/Exceptions.h"

#include "foundation/Terms.h"

#include "fields/FieldValHost.h"

namespace {
template <class TDef> const TDef& FindDef(std::span<const TDef> defs, EField field)
{
    for (const TDef& d : defs)
        if (d.m_field == field)
            return d;
    AfxThrowInvalidArgException();
}

// Shown: [0] for a clear flag, [1] for a set one; accepted: each word, its letter, 0 or 1.
void SetFlagWords(const SFieldWordsDef& w)
{
    CFlagFieldTexts texts;
    const CString clear = ExpandTerms(w.m_clearWord), set = ExpandTerms(w.m_setWord);
    texts.m_texts.Add(clear);
    texts.m_texts.Add(set);
    CString clearWords = clear + "," + ExpandTerms(w.m_clearLetter) + ",0";
    CString setWords = set + "," + ExpandTerms(w.m_setLetter) + ",1";
    clearWords.MakeLower();
    setWords.MakeLower();
    texts.m_patterns.Add(clearWords);
    texts.m_patterns.Add(setWords);
    SetFlagFieldTexts(w.m_field, texts);
}
}  // namespace

CString FieldDefDescription(const SFieldDef& d)
{
    CString s;
    s.Format("%s\n%s\n%s\n%s\n%d", d.m_label, d.m_long ? d.m_long : d.m_label, d.m_short ? d.m_short : d.m_label,
             d.m_key, d.m_width);
    return s;
}

void RegisterFieldDef(CEntConfig& c, const SFieldDef& d, const SFieldTableParts& parts)
{
    const CString def = FieldDefDescription(d);
    switch (d.m_kind) {
    case fdk_text:
        c.AddTextField(d.m_field, d.m_flags, def, nullptr);
        break;
    case fdk_textdefault:
        // An empty default is still a default: the field is not among those without one.
        c.AddTextField(d.m_field, d.m_flags, def,
                       parts.pfnDefaultText ? parts.pfnDefaultText(d.m_field).GetString() : "");
        break;
    case fdk_picture:
        c.AddTextFieldWithParam(d.m_field, d.m_flags, def, "Picture File Name");
        break;
    case fdk_yesno:
        c.AddBOOLField(d.m_field, d.m_flags, def, "Yes", "No", -1, -1, -1);
        break;
    case fdk_words: {
        const SFieldWordsDef& w = FindDef(parts.words, d.m_field);
        c.AddBOOLField(d.m_field, d.m_flags, def, w.m_setWord, w.m_clearWord, w.m_nOption1, w.m_nOption2, w.m_nOption3);
        SetFlagWords(w);
        break;
    }
    case fdk_date:
        c.AddDateField(d.m_field, d.m_flags, def);
        break;
    case fdk_time:
        c.AddTimeField(d.m_field, d.m_flags, def);
        break;
    case fdk_currency:
        c.AddCurrencyField(d.m_field, d.m_flags, def);
        break;
    case fdk_link: {
        const SFieldLinkDef& link = FindDef(parts.links, d.m_field);
        c.AddRefField(d.m_field, d.m_flags, def, link.m_nTargetReg, link.m_ref, link.m_term, 0, link.m_nRoleMask,
                      link.m_nCommand);
        break;
    }
    case fdk_derived:
        c.AddField(d.m_field, d.m_flags, def);
        break;
    }
}

void RegisterFieldDefs(CEntConfig& c, std::span<const SFieldDef> defs, const SFieldTableParts& parts)
{
    for (const SFieldDef& d : defs)
        RegisterFieldDef(c, d, parts);
}

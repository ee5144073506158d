// The show record's own values: the awards text, what a copy leaves behind, the sheet style of a
// plain request and the fields of its older stored layouts.
#include "records/showing/ShowingEnt.h"

#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "registers/Reg.h"

#include "records/KindEntCopy.h"
#include "records/UserFields.h"
#include "records/showing/ShowingRegTransientState.h"

#include <initializer_list>

// Lets the framework create a record from its runtime class alone, which the schema stores in
// m_pEntClass. It needs the default constructor to stay available.
IMPLEMENT_DYNCREATE(CShowingEnt, CEnt)

CShowingEnt* CShowingEnt::Clone() const
{
    return CopyOfKindEnt(*this);
}

// Built anew from the flags on each call and never stored. With BIS and CC set and "Best Head" as
// the other award, the result is the BIS label, the CC label and "Best Head", joined by ", ".
CString CShowingEnt::GetAwardsText()
{
    // The highest awards first, whatever order the fields are stored in.
    static const EField order[] = {s_flag_bis, s_flag_bis_reserve, s_flag_bob, s_flag_bob_reserve,
                                   s_flag_cc,  s_flag_cc_reserve,  s_flag_gcc, s_flag_gcc_reserve};
    CString text;
    auto append = [&text](const CString& item) {
        if (!text.IsEmpty())
            text += ", ";
        text += item;
    };
    for (EField f : order) {
        // A flag has three states: unset, FALSE and TRUE. Unset and FALSE are both skipped here.
        if (IsFieldEmpty(f) || !GetBOOLFieldVal(f))
            continue;
        // A record in a register takes the label from that register; one without a register falls
        // back to the schema's description line, whose terms must still be expanded. With neither
        // at hand the award is left out.
        if (m_pReg)
            append(m_pReg->GetFieldLongLabel(f));
        else if (const CEntConfig* pConfig = GetConfig())
            append(ExpandTerms(pConfig->GetFieldDescriptionLine(f, 1)));
    }
    if (!IsFieldEmpty(s_str_otheraward)) {
        // A set but empty text still stands as the last item after others.
        const CString other = GetTextFieldVal(s_str_otheraward);
        if (text.IsEmpty())
            text = other;
        else
            text += ", " + other;
    }
    return text;
}

DWORD CShowingEnt::ChooseSheetStyle(DWORD dwFlags, BOOL bPreferSimplified)
{
    // Only the style bits count as a choice by the caller. With the preference on, 0x100000 (the
    // animal locked) still becomes 0x2100000, while 0x1000000 (the full sheet) comes back
    // unchanged.
    if ((dwFlags & ssf_styles) == 0 && bPreferSimplified)
        dwFlags |= ssf_simplified;
    return dwFlags;
}

// Only the three follow-up marks are reset; the awards, the placing and the other values are not
// touched here. A new mark of this sort has to be cleared here too, or a copy would claim a
// follow-up record that was made for its source.
void CShowingEnt::ResetAfterCopy()
{
    // The copy has no fee, prize-money or diary record of its own yet.
    SetBOOLFieldVal(s_flag_hasaddedprizemoneyacctent, FALSE);
    SetBOOLFieldVal(s_flag_hasaddedentryfeeacctent, FALSE);
    SetBOOLFieldVal(s_flag_hasaddedapptent, FALSE);
}

CString CShowingEnt::GetAttribute(LPCTSTR pszName, const CStringArray& params)
{
    // The awards text is computed, so it has to be answered before the base class is asked. The
    // comparison ignores case.
    if (CString(pszName).CompareNoCase("Awards") == 0)
        return GetAwardsText();
    return CEnt::GetAttribute(pszName, params);
}

// The names in angle brackets depend on the prefixes "Radu" and "Judge" that the schema gives the
// linked animal's and contact's names; a prefix changed there must be changed here as well.
CString CShowingEnt::GetSummaryTemplate()
{
    return "    ~Show~ ~Date~: <ShowDate>\n    ~Animal~: <RaduFullTitledName>\n    ~Judge~: <JudgeFullName>\n";
}

// Lists the fields of one value kind in the order an older layout holds them. The order is part of
// the stored data: a field may only be added behind a version test, never moved or removed.
void CShowingEnt::GetOlderLayoutFields(EPackedValueKind kind, BYTE version, CFieldArray& fields) const
{
    fields.RemoveAll();
    // An empty list is the answer for the current layout and anything newer. When
    // SHOWING_LAYOUT_VERSION is raised, the version it leaves behind starts to run through the
    // switch, so its additions must be listed there by then.
    if (version >= SHOWING_LAYOUT_VERSION)
        return;
    auto add = [&](std::initializer_list<int> ids) {
        for (int f : ids)
            fields.Add(static_cast<EField>(f));
    };
    // Layout 8 added the user fields after the kind's own, the shadow points (9) after them.
    switch (kind) {
    case pk_bool:
        add({s_flag_cc, s_flag_cc_reserve, s_flag_gcc, s_flag_gcc_reserve, s_flag_bob, s_flag_bis});
        if (version >= 3)
            add({s_flag_hasaddedprizemoneyacctent, s_flag_hasaddedentryfeeacctent, s_flag_hasaddedapptent});
        if (version >= 4)
            add({s_flag_male, s_flag_bis_reserve, s_flag_bob_reserve});
        if (version >= 8)
            AddUserFieldsOfKind(kind, fields);
        break;
    // The tests add up, so each version gets its own fields and those of the versions before it.
    // Version 7 gives the 15 basic texts, the location, the type, the show status and the show
    // kind, 19 in all, but no further user fields and no shadow points.
    case pk_text:
        add({s_str_showname, s_str_classname, s_str_placing, s_str_otheraward, g_str_u1, g_str_u2, g_str_u3,
             s_str_classnumber, s_strmulti_judgescomments, s_str_catalognumber, s_str_numentered, s_str_numshown,
             s_str_sponsor, s_str_points, g_strmulti_notes});
        if (version >= 1)
            add({s_strmulti_location});
        if (version >= 4)
            add({s_str_type});
        if (version >= 7)
            add({s_str_showstatus, s_str_showkind});
        if (version >= 8)
            AddUserFieldsOfKind(kind, fields);
        if (version >= 9)
            add({s_str_points_shadow});
        break;
    case pk_date:
        add({s_date_show, s_date_entered, s_date_closing});
        if (version >= 8)
            AddUserFieldsOfKind(kind, fields);
        break;
    case pk_currency:
        add({s_currency_entryfee, s_currency_prizemoney});
        if (version >= 8)
            AddUserFieldsOfKind(kind, fields);
        break;
    case pk_ref:
        add({s_refanimal_animal, s_refcontact_judge});
        if (version >= 1)
            add({s_refcontact_manager});
        if (version >= 2)
            add({s_refcontact_organisingbody});
        if (version >= 4)
            add({s_refcontact_bisjudge, s_refcontact_bobjudge});
        break;
    // Before version 8 this kind of value had no fields, so the list stays empty.
    case pk_int:
        if (version >= 8)
            AddUserFieldsOfKind(kind, fields);
        break;
    default:
        break;
    }
}

CRegTransientState* CShowingEnt::NewRegTransientState() const
{
    return new CShowingRegTransientState;
}

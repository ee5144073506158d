/*
 * Works out what an input section shows in the View menu and which individuals it stands for. A
 * menu id is the first View id plus the section's index, and a section with an empty list is
 * disabled. When the section adds ancestors, the list comes from the ancestry collection instead
 * of the section itself.
 */
#include "population/PopInputSections.h"

#include "foundation/NumberText.h"

CString GetPopViewMenuText(const CPopInputSection& section)
{
    CString text = section.m_strName;
    if (section.m_nFlags & CPopInputSection::AddAncestors)
        text += " + Ancestors";
    if ((section.m_nFlags & CPopInputSection::ShowCount) && !section.m_list.empty())
        text += " (" + FormatCountText(0, static_cast<long long>(section.m_list.size())) + ")";
    return text + "...";
}

bool IsPopViewItemEnabled(UINT nID, const std::vector<CPopInputSection>& sections)
{
    if (nID < ID_POP_VIEW_FIRST || nID >= ID_POP_VIEW_FIRST + sections.size())
        return false;
    return !sections[nID - ID_POP_VIEW_FIRST].m_list.empty();
}

CString CollectPopViewIndividuals(CPopResponsivenessHandler& handler, const CPop& pop, const CPopInputSection& section,
                                  const CPopGens& ancestors, std::vector<int>& list, CString& title)
{
    title = section.m_strName;
    list = section.m_list;
    if (!(section.m_nFlags & CPopInputSection::AddAncestors))
        return CString();
    title += " + Ancestors";
    // The generations are copied so that the section's above-start flag can replace the dialog's
    // without changing the caller's value.
    CPopGens gens = ancestors;
    gens.m_bAboveStart = (section.m_nFlags & CPopInputSection::AboveStart) ? 1 : 0;
    CPopAncestry ancestry;
    const CString text = CollectIndividualsAncestry(handler, pop, section.m_list.data(),
                                                    static_cast<int>(section.m_list.size()), gens, ancestry);
    if (!text.IsEmpty())
        return text;
    list.assign(ancestry.GetList(), ancestry.GetList() + ancestry.GetCount());
    return CString();
}

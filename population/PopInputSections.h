// The input sections of an analysis dialog (its chosen animals, matings, sires, dams ...) as
// the "View" button lists them: one menu item per section, and the individuals a section
// stands for, with their ancestors when the section adds them.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "resources/population/ids/PopulationCommands.h"

#include "population/Pop.h"

#include <vector>

struct CPopInputSection {
    enum EFlags { ShowCount = 0x1, AddAncestors = 0x2, AboveStart = 0x4, ListOption = 0x8 };
    int m_nFlags = 0;
    std::vector<int> m_list;  // population numbers
    CString m_strName;
};

// The View menu's items: ID_POP_VIEW_FIRST + the section's index, for at most 21 sections.
constexpr int POP_MAX_INPUT_SECTIONS = 21;

// The name, " + Ancestors" when the section adds them, " (count)" when it shows a count above
// 0, then "...".
CString GetPopViewMenuText(const CPopInputSection& section);
// The item of the id names a section that holds at least one individual.
bool IsPopViewItemEnabled(UINT nID, const std::vector<CPopInputSection>& sections);
// The individuals the section stands for, into the list, and the list's title: with its
// ancestors (the dialog's ancestor generations, the above-start flag the section's own) when
// it adds them. Empty text on success, else the collection's text.
CString CollectPopViewIndividuals(CPopResponsivenessHandler& handler, const CPop& pop, const CPopInputSection& section,
                                  const CPopGens& ancestors, std::vector<int>& list, CString& title);

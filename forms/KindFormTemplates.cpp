// What the forms framework gives every kind's templates: the reverse pedigrees of the
// descendants forms and the categories of the registered templates (KindFormTemplates.h).
#include "forms/KindFormTemplates.h"

#include "database/EntConfig.h"
#include "registers/FormHierarchy.h"

#include "forms/DescendantsTemplates.h"
#include "forms/ReversePedigree.h"
#include "records/animal/Descendants.h"

#include <algorithm>
#include <vector>

namespace {
// The descendants forms' reverse pedigrees, from what the form has collected: its children
// (the root's first generation) and, for the deduplicated charts, every descendant with the
// closest generation it was found at.
void BuildDescendantsReversePedigree(CString& out, CReg& animals, CDescendentsFormTemplate& form,
                                     const CString& rootName, BOOL bCompact, BOOL bDeduplicated)
{
    CReversePedigreeOptions options;
    options.m_nGenerations = std::clamp(form.m_nGenerations, 1, REVERSE_PEDIGREE_MAX_GENERATIONS);
    options.m_nSortOrder = form.m_nSortOrder;
    options.m_strCustomText = form.m_strCustomText;
    options.m_bGenetics = form.m_bGenetics;
    options.m_bCompact = bCompact;
    options.m_bDeduplicated = bDeduplicated;
    CReversePedigree chart(animals, options);
    std::vector<int> children;
    children.reserve(form.m_children.size());
    for (const CDescendantRow& row : form.m_children)
        children.push_back(row.m_nEntry);
    chart.SortEntries(children);
    CDescendentList descendants;
    if (bDeduplicated)
        for (const CDescendantRow& row : form.m_descendants) {
            CDescendent& d = descendants.FindOrAdd(row.m_nEntry);
            d.m_nLowestGeneration = row.m_nClosest;
            d.m_nHighestGeneration = row.m_nFarthest;
            d.m_nTotal = row.m_nTotal;
        }
    chart.Build(out, children, bDeduplicated ? &descendants : nullptr, rootName);
}
}  // namespace

BOOL LookupRegisteredFormCategory(const CEntConfig& config, const CString& key, CString& plural, CString& singular,
                                  CString& help)
{
    for (int type = FORMTYPE_DOCUMENT; type < FORMTYPE_COUNT; ++type)
        for (int n = 0; n < config.GetFormTemplateCount(type); ++n) {
            const CFormTemplate* pTemplate = config.GetFormTemplate(type, n);
            if (!pTemplate)
                continue;
            // The sample forms are named after the description ("Pedigree - Circular Pedigree -
            // ..."), so the form lists group them under its first part.
            CString category = pTemplate->GetDescription();
            const int dash = category.Find(" - ");
            if (dash >= 0)
                category = category.Left(dash);
            if (category != key)
                continue;
            plural = pTemplate->m_strPluralCategory;
            singular = pTemplate->m_strSingularCategory;
            help.Empty();
            return TRUE;
        }
    return FALSE;
}

void InstallFormTemplateHooks()
{
    CDescendentsFormTemplate::ReversePedigreeBuilder() = &BuildDescendantsReversePedigree;
    CFormHierarchy::RegisteredCategoryLookup() = &LookupRegisteredFormCategory;
}

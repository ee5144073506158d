// The genotype selection window: built from the "selectgenotype" elements of a section, as one
// page or as a sheet of pages, with the genotype being built, the assumed pairs and the
// phenotype shown live. The elements' control half is here too: the controls each element puts
// on a run-time page, the genotype a control stands for and the control set from a genotype.
#pragma once

#include "platform/base/String.h"

#include "genetics/AllelePairList.h"

#include <vector>

class CWnd;
class CGenome;
class CGenotypeSelectBaseElt;
class CGenotypeSelectValueElt;
class CDynDataDlgOrPageMixin;

struct CGenotypeSelectRequest {
    explicit CGenotypeSelectRequest(CWnd* pParent);

    int sex = 0;
    const CGenome* section = nullptr;
    const CGenome* genesSection = nullptr;
    // The genotype on entry; the selected one after OK.
    CAllelePairList genotype;
    CString title;
    CWnd* parent;
};

class CGenotypeSelector {
public:
    // TRUE when the user pressed OK; request.genotype then holds the selection.
    static BOOL Run(CGenotypeSelectRequest& request);
};

// ---- The elements' controls on a run-time page ----
// Adds the element's control; its item index, or -1 when it adds none.
int AddGenotypeSelectControls(const CGenotypeSelectBaseElt& element, const CGenome& section,
                              CDynDataDlgOrPageMixin& dialog, int sex, const CAllelePairList& genotype,
                              std::vector<int>& coveredGenes, const CString& inheritedGroup);
// The genotype the control of a "genes" element stands for.
CAllelePairList GetSelectedGenotype(CGenotypeSelectValueElt& element, CDynDataDlgOrPageMixin& dialog,
                                    const CGenome& section, int item);
void SetControlFromGenotype(const CGenotypeSelectValueElt& element, const CGenome& section,
                            const CAllelePairList& genotype, CDynDataDlgOrPageMixin& dialog, int item);

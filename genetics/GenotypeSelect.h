// The elements of the genotype selection window ("selectgenotype" lines): their language,
// choices, action lists, and how a genotype maps to a choice and back. The window that
// places their controls lives with the genetics dialogs.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"

#include "foundation/Cloneable.h"

#include "genetics/AllelePairList.h"
#include "genetics/GenotypeCondition.h"

#include <memory>
#include <vector>

class CGenome;

// Control flags passed to the run-time dialog layout.
constexpr UINT GSF_LABELABOVE = 0x1;
constexpr UINT GSF_NEWCOLUMN = 0x2;
constexpr UINT GSF_NEWROW = 0x8;
constexpr UINT GSF_GROUPSTART = 0x10;
constexpr UINT GSF_GROUPEND = 0x20;
constexpr UINT GSF_DIVIDER = 0x40;
constexpr UINT GSF_RADIOOWNWIDTH = 0x800;
constexpr UINT GSF_LABELDOWN = 0x4000;
constexpr UINT GSF_NOCOLUMNS = 0x8000;
constexpr UINT GSF_GREYED = 0x80000;
constexpr UINT GSF_MENUBUTTON = 0x200000;
constexpr UINT GSF_GROUPNOCOLUMNS = 0x800000;

// Splits name=value (quotes removed, both parts trimmed); without the separator the name is
// empty and the value is the whole word.
void SplitOptionWord(const CString& word, char separator, CString& name, CString& value);

class CGenotypeSelectBaseElt : public CCloneableObject {
public:
    // Takes the options it knows out of words; the error text, empty on success.
    virtual CString Parse(const CGenome& section, CStringArray& words);
    virtual BOOL IsShownFor(const CGenome& section, int sex) const;
};

class CGenotypeSelectNewPageElt : public CGenotypeSelectBaseElt {
public:
    CCloneableObject* Clone() const override { return new CGenotypeSelectNewPageElt(*this); }
    CString Parse(const CGenome& section, CStringArray& words) override;

    CString label;
    CString group;
};

class CGenotypeSelectControlBasedElt : public CGenotypeSelectBaseElt {
public:
    CString Parse(const CGenome& section, CStringArray& words) override;
    BOOL IsShownFor(const CGenome& section, int sex) const override;

    UINT controlFlags = 0;
    CString help;
    CString group;
    CString unknownFlagLetters;
};

class CGenotypeSelectGenotypeElt : public CGenotypeSelectControlBasedElt {
public:
    CCloneableObject* Clone() const override { return new CGenotypeSelectGenotypeElt(*this); }
};

class CGenotypeSelectComputedPhenotypeElt : public CGenotypeSelectControlBasedElt {
public:
    CCloneableObject* Clone() const override { return new CGenotypeSelectComputedPhenotypeElt(*this); }
};

class CGenotypeSelectAssumedAllelesElt : public CGenotypeSelectControlBasedElt {
public:
    CCloneableObject* Clone() const override { return new CGenotypeSelectAssumedAllelesElt(*this); }
};

class CGenotypeSelectValueOrButtonBaseElt : public CGenotypeSelectControlBasedElt {
public:
    CString Parse(const CGenome& section, CStringArray& words) override;
    BOOL IsShownFor(const CGenome& section, int sex) const override;
    // Whether the control is greyed out for the sex ('f' for males, 'm' for females).
    BOOL IsGreyedFor(int sex) const;
    BOOL HasSexLetters() const { return disabledForMale || disabledForFemale || femaleOnly || maleOnly; }

    CString label;
    BOOL disabledForMale = FALSE;    // 'f'
    BOOL disabledForFemale = FALSE;  // 'm'
    BOOL femaleOnly = FALSE;         // 'F'
    BOOL maleOnly = FALSE;           // 'M'
};

class CGenotypeSelectValueElt : public CGenotypeSelectValueOrButtonBaseElt {
public:
    CCloneableObject* Clone() const override;
    CString Parse(const CGenome& section, CStringArray& words) override;

    int GetChoiceCount() const { return static_cast<int>(choiceNames.GetSize()); }
    // What selecting the choice applies (its first genotype).
    const CAllelePairList& GetChoiceGenotype(int choice) const;
    int FindChoice(const CGenome& section, const CAllelePairList& genotype) const;
    CString GetCoveredGenotypeText(const CGenome& section, const CAllelePairList& genotype) const;
    // The genotype a typed value stands for in an editable list: a choice name, a genotype
    // text, or for a single polygene a bare number; empty when it cannot be read.
    const CAllelePairList& ReadTypedValue(const CGenome& section, const CString& text);
    // The genes the element controls, rebuilt for each window (and after parsing).
    void RebuildCoveredGenes(const CGenome& section);
    // Text flags used to show a choice's genotype in an editable list.
    UINT GetChoiceTextFlags() const;

    BOOL addAssumed = FALSE;
    BOOL showGenotypes = FALSE;
    std::vector<std::vector<CAllelePairList>> choiceGenotypes;
    CStringArray choiceNames;
    int defaultChoice = -1;
    int assumedChoice = -1;
    BOOL asCheckBox = FALSE;
    BOOL asRadioButtons = FALSE;
    BOOL asList = FALSE;
    BOOL otherValue = FALSE;
    CString otherHelp;
    // Run-time state.
    std::vector<int> coveredGenes;
    BOOL singlePolygene = FALSE;
    CAllelePairList typedGenotype;
    int sex = SEX_UNKNOWN;

private:
    CString ParseChoices(const CGenome& section, const CString& value);
};

class CGenotypeSelectButtonActionElt : public CObject {
public:
    CGenotypeSelectButtonActionElt() = default;
    CGenotypeSelectButtonActionElt(const CGenotypeSelectButtonActionElt& other) = default;
    CGenotypeSelectButtonActionElt& operator=(const CGenotypeSelectButtonActionElt& other) = default;
    CString Parse(const CGenome& section, const CString& word);

    BOOL setsPair = FALSE;
    CAllelePair pair;
    int gene = 0;
};

class CGenotypeSelectButtonAction : public CObject {
public:
    CGenotypeSelectButtonAction() = default;
    CGenotypeSelectButtonAction(const CGenotypeSelectButtonAction& other);
    CGenotypeSelectButtonAction& operator=(const CGenotypeSelectButtonAction& other);
    CString Parse(const CGenome& section, const CString& text);

    std::vector<CGenotypeSelectButtonActionElt> elements;
    std::unique_ptr<CAllelePairListQueryNode> condition;
};

class CGenotypeSelectButtonNamedActionList : public CObject {
public:
    CGenotypeSelectButtonNamedActionList() = default;
    CGenotypeSelectButtonNamedActionList(const CGenotypeSelectButtonNamedActionList&) = default;
    CGenotypeSelectButtonNamedActionList& operator=(const CGenotypeSelectButtonNamedActionList&) = default;
    // Applies the actions whose condition holds for the snapshot (the genotype before the
    // click) to the genotype being edited.
    void Run(const CGenome& section, const CAllelePairList& snapshot, CAllelePairList& genotype) const;

    std::vector<CGenotypeSelectButtonAction> actions;
    CString name;
};

CString ParseActionList(const CGenome& section, const CString& text, BOOL wantName,
                        CGenotypeSelectButtonNamedActionList& list);

class CGenotypeSelectButtonBaseElt : public CGenotypeSelectValueOrButtonBaseElt {};

class CGenotypeSelectButtonElt : public CGenotypeSelectButtonBaseElt {
public:
    CCloneableObject* Clone() const override { return new CGenotypeSelectButtonElt(*this); }
    CString Parse(const CGenome& section, CStringArray& words) override;

    CGenotypeSelectButtonNamedActionList actionList;
};

class CGenotypeSelectMenuElt : public CGenotypeSelectButtonBaseElt {
public:
    CCloneableObject* Clone() const override { return new CGenotypeSelectMenuElt(*this); }
    CString Parse(const CGenome& section, CStringArray& words) override;
    // The item names as a menu shows them ("&" doubled so that it makes no accelerator).
    CString GetMenuItemText(int item) const;

    std::vector<CGenotypeSelectButtonNamedActionList> items;
};

// The element for the kind word of a "selectgenotype" line; null for an unknown kind.
std::unique_ptr<CGenotypeSelectBaseElt> NewGenotypeSelectElement(const CString& kind);

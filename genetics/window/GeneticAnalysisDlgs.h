// The dialogs of the genetic analyses: which records, which sex, and the genes, traits or
// alleles of covariance between relatives or between traits, gene frequencies and gene
// probabilities. Each finds the gene rules of the current record when it opens and keeps the
// section for the caller, who runs the analysis after OK.
#pragma once

#include "registers/window/BulkChangeDlgs.h"

#include "genetics/GenotypeCondition.h"

#include <functional>
#include <memory>
#include <vector>

class CGenome;
class CGeneticsRecords;

class CGeneticAnalysisToolBaseDlg : public CMultipleEntryOpDlg {
    DECLARE_DYNAMIC(CGeneticAnalysisToolBaseDlg)
public:
    // records: the animals the gene rules are read for; rulesEntry gives, for the current
    // record of the register, the animal whose rules apply (ENTRY_NONE: none). The animal
    // kind passes the record itself; matings pass their father.
    CGeneticAnalysisToolBaseDlg(UINT nIDTemplate, CWnd* pParent, CRegIndex* pIndex, int nSelected, int nRequest,
                                const CGeneticsRecords* pRecords, std::function<int(int)> rulesEntry = nullptr);

    // Whether the gene rules of the current record were found.
    BOOL DetermineGenome();
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    int sexRestriction = 2;
    BOOL includeAssumed = FALSE;
    const CGenome* genome = nullptr;
    int initDepth = 0;
    CString recordName;
    BOOL offersAssumed = TRUE;
    BOOL sexChoiceEnabled = TRUE;
    // What ended the dialog when no gene rules were found: neither OK nor Cancel.
    static constexpr int kNoGeneRules = 3;

protected:
    const CGeneticsRecords* m_pRecords;
    std::function<int(int)> m_rulesEntry;
};

// One trait of a covariance dialog: a polygene or a genetic expression.
struct CGeneticTrait {
    CString polygeneName;
    CString expressionText;
    int traitMode = 0;  // 0 a single polygenic trait, 1 a genetic expression
    std::unique_ptr<CAllelePairListQueryNode> expressionTree;
};

class CGeneticCovarianceBaseDlg : public CGeneticAnalysisToolBaseDlg {
    DECLARE_DYNAMIC(CGeneticCovarianceBaseDlg)
public:
    using CGeneticAnalysisToolBaseDlg::CGeneticAnalysisToolBaseDlg;
    // The polygenes of the section, in gene number order.
    void CollectPolygenes();
    void ExchangeTrait(CDataExchange* pDX, int polygeneRadio, int expressionRadio, int combo, int edit,
                       CGeneticTrait& trait);
    // The combo or the edit enabled as the radios say.
    void UpdateTraitControls(int polygeneRadio, int combo, int edit);
    // Without polygenes only an expression can be chosen.
    void ForceExpression(int polygeneRadio, int expressionRadio);

    CStringArray polygeneNames;
    CStringArray polygeneTexts;
};

class CGeneticCovarianceRelativesDlg : public CGeneticCovarianceBaseDlg {
    DECLARE_DYNAMIC(CGeneticCovarianceRelativesDlg)
public:
    CGeneticCovarianceRelativesDlg(CWnd* pParent, CRegIndex* pIndex, int nSelected, int nRequest,
                                   const CGeneticsRecords* pRecords, std::function<int(int)> rulesEntry = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnTraitKindChanged();

    int relationKind = 0;
    CGeneticTrait trait;

protected:
    DECLARE_MESSAGE_MAP()
};

class CGeneticCovarianceTraitsDlg : public CGeneticCovarianceBaseDlg {
    DECLARE_DYNAMIC(CGeneticCovarianceTraitsDlg)
public:
    CGeneticCovarianceTraitsDlg(CWnd* pParent, CRegIndex* pIndex, int nSelected, int nRequest,
                                const CGeneticsRecords* pRecords, std::function<int(int)> rulesEntry = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnTrait1KindChanged();
    void OnTrait2KindChanged();

    CGeneticTrait trait1;
    CGeneticTrait trait2;

protected:
    DECLARE_MESSAGE_MAP()
};

class CGeneFreqAnalysisToolDlg : public CGeneticAnalysisToolBaseDlg {
    DECLARE_DYNAMIC(CGeneFreqAnalysisToolDlg)
public:
    CGeneFreqAnalysisToolDlg(CWnd* pParent, CRegIndex* pIndex, int nSelected, int nRequest,
                             const CGeneticsRecords* pRecords, std::function<int(int)> rulesEntry = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnGeneChoiceChanged();
    void OnSelectGenes();
    // The numbers of the discrete genes named (split at blanks and commas outside
    // parentheses); the error text names the unknown and polygenic ones.
    CString ResolveGeneNames(const CString& text, std::vector<int>& numbers) const;

    int category = 1;
    CString geneNames;
    std::vector<int> geneNumbers;
    int geneChoice = 0;

protected:
    DECLARE_MESSAGE_MAP()
};

class CGeneProbabilitiesToolDlg : public CGeneticAnalysisToolBaseDlg {
    DECLARE_DYNAMIC(CGeneProbabilitiesToolDlg)
public:
    CGeneProbabilitiesToolDlg(CWnd* pParent, CRegIndex* pIndex, int nSelected, int nRequest,
                              const CGeneticsRecords* pRecords, std::function<int(int)> rulesEntry = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnAnalysedKindChanged();

    int mode = 1;
    int analysedKind = 0;
    CString polygeneName;
    CString alleleName;
    int generations = 3;
    int order = 0;
    CStringArray polygeneNames, polygeneTexts;
    CStringArray alleleNames, alleleTexts;

protected:
    DECLARE_MESSAGE_MAP()
};

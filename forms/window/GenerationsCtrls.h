#pragma once
// The generations block of the generation templates' wizards (the ancestor and descendant
// listings, as document and as text forms): the "#&generations:" edit with its spin button,
// from the template's least to its most, and up to eight rows that name the generations the
// count takes in ("Parents", "Grandparents" ... or "Children", "Grandchildren" ...), the last
// "and beyond" when more can be asked than there are rows. The rows of the generations within
// the count are enabled, the others greyed; they follow the count as it is typed.
#include "platform/base/String.h"
#include "platform/base/Types.h"

class CDataExchange;
class CWnd;

class CGenerationsCtrls {
public:
    static constexpr int kMaxRows = 8;
    enum EWords { wordsAncestors, wordsDescendants };

    // The range and the words; the rows shown are the smaller of the most and kMaxRows.
    void Setup(int nLowest, int nHighest, EWords words);
    // Before the owning dialog's own initialisation: the dialog, and changes of the count made
    // meanwhile are not followed.
    void BeforeInit(CWnd& dialog);
    // After it: the rows' texts, and the rows of the count.
    void AfterInit();
    // The count, checked against the range (the class library's range message); loading the
    // controls shows the rows of the count.
    void Exchange(CDataExchange* pDX, unsigned& nGenerations);
    // The count edit changed (EN_CHANGE): unless initialising, the rows follow a valid count.
    void OnGenerationsChanged();
    // Whether a command the dialog got is a change of the count edit.
    static BOOL IsCountChange(WPARAM wParam);
    // TRUE when the edit holds a whole number from the least to the most.
    BOOL ParseGenerations(int& n) const;
    // The rows below n enabled, the others greyed; FALSE (nothing changed) for n out of range.
    BOOL EnableRows(int n);

    int GetLowest() const { return m_nLowest; }
    int GetHighest() const { return m_nHighest; }
    int GetRowsShown() const { return m_nRows; }
    // The text of row n (from 0) of rows shown, for templates that take up to nHighest.
    static CString RowText(EWords words, int nRow, int nRows, int nHighest);

private:
    CWnd* m_pDialog = nullptr;
    int m_nLowest = 1;
    int m_nHighest = kMaxRows;
    int m_nRows = kMaxRows;
    EWords m_words = wordsAncestors;
    BOOL m_bInitialising = FALSE;
};

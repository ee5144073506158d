// Two lists side by side with Add, Remove, Up and Down buttons: the left list offers items,
// the right list holds the chosen ones in their order. Moving an item asks a transfer handler
// of the target side; the pair inserts and deletes the list items itself.
#pragma once

#include "platform/base/String.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"

#include <functional>

class CMyListBoxPair;

enum : UINT {
    IDC_PAIR_LEFT = 39817,
    IDC_PAIR_RIGHT = 39826,
    IDC_PAIR_ADD = 39820,
    IDC_PAIR_REMOVE = 39827,
    IDC_PAIR_UP = 39828,
    IDC_PAIR_DOWN = 39825,
};

// Moves one item into its list. 2: moved (the pair removes it from the source list);
// 0: refused (the item stays where it is).
class CMyListBoxPairTransferHandler {
public:
    CMyListBoxPairTransferHandler(CMyListBoxPair* pPair, CListBox* pTarget) : m_pPair(pPair), m_pTarget(pTarget) {}
    virtual ~CMyListBoxPairTransferHandler() = default;
    // Adds the item to the target list, selects it there, updates the buttons; 2.
    virtual int MoveItem(int nIndex, const CString& text, DWORD_PTR data);

protected:
    CMyListBoxPair* m_pPair;
    CListBox* m_pTarget;
};

class CMyListBoxPair {
public:
    CMyListBoxPair();
    virtual ~CMyListBoxPair() = default;

    // The first exchange attaches the controls and fills the left list (the left-list
    // manager); later ones do nothing. The ids default to the toolkit's.
    void DoDataExchange(CDataExchange* pDX, UINT nIDLeft = IDC_PAIR_LEFT, UINT nIDRight = IDC_PAIR_RIGHT,
                        UINT nIDAdd = IDC_PAIR_ADD, UINT nIDRemove = IDC_PAIR_REMOVE, UINT nIDUp = IDC_PAIR_UP,
                        UINT nIDDown = IDC_PAIR_DOWN);
    // The owning dialog offers its commands first; TRUE when the pair took it.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam);

    void AddSelected();             // left to right
    void RemoveSelected();          // right to left
    void MoveSelected(int nDelta);  // up (-1) or down (+1) in the right list
    void UpdateButtons();

    // Fills the left list at the first exchange.
    std::function<void(CListBox& left)> m_fillLeft;
    // Handlers of the two directions; null: the pair's plain transfer.
    CMyListBoxPairTransferHandler* m_pLeftToRight = nullptr;
    CMyListBoxPairTransferHandler* m_pRightToLeft = nullptr;
    // "Change..." on a right-list item (double click): its parameters edited.
    std::function<void(CListBox& right, int nIndex)> m_editParameters;

    CListBox m_left;
    CListBox m_right;

private:
    void Transfer(CListBox& source, CListBox& target, CMyListBoxPairTransferHandler* pHandler);
    CWnd* m_pDlg = nullptr;
    UINT m_nIDLeft = 0, m_nIDRight = 0, m_nIDAdd = 0, m_nIDRemove = 0, m_nIDUp = 0, m_nIDDown = 0;
};

#pragma once
// The "Advanced" checks both ancestor box pages share: bit i of the page's custom-text mask
// says that row i shows its own text in place of its style, and the row's check shows and sets
// the bit. Setting a check from the mask is not taken for a click.
#include "platform/base/Types.h"

#include <functional>

class CDataExchange;
class CWnd;

class CAncCustomTextChecks {
public:
    // checkId gives the control id of row i's check.
    CAncCustomTextChecks(UINT& mask, int slots, std::function<int(int)> checkId)
        : m_mask(mask), m_slots(slots), m_checkId(std::move(checkId))
    {}

    BOOL IsCustom(int i) const { return i >= 0 && i < m_slots && (m_mask & (1u << i)) != 0; }
    void Set(int i, BOOL on);
    // Reset Styles: no row is custom; the texts stay stored, unused while the bits are clear.
    void Clear() { m_mask = 0; }
    // The row whose check has the id; -1 for none.
    int SlotOfId(UINT id) const;
    // Every row's check to and from the mask, also of rows not shown.
    void Exchange(CDataExchange* pDX);
    // Shows row i's bit on its check.
    void ShowCheck(CWnd* pPage, int i);
    // Row i's check was clicked: the mask follows it. TRUE when the row became custom, so the
    // page gives it its starting text.
    BOOL OnClicked(CWnd* pPage, int i);

private:
    UINT& m_mask;
    int m_slots;
    std::function<int(int)> m_checkId;
    BOOL m_bSettingCheck = FALSE;
};

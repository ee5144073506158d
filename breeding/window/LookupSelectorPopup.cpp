/*
 * A register index is shown as a popup list that reports to the button that opened it: accepting
 * calls ApplySelectedEnt, cancelling calls OnPopupClosed. Once its window exists the popup sees to
 * its own deletion; the installed opener deletes it only when no window was made.
 */
#include "breeding/window/LookupSelectorPopup.h"

#include "database/RegIndex.h"
#include "registers/window/RegIndexListWnd.h"

#include "breeding/window/LookupSelectButton.h"
#include "breeding/window/LookupWindowServices.h"

namespace {

class CLookupSelectorPopup : public CRegIndexPopupWnd {
public:
    // The rectangle becomes a position and a size: (10, 20, 210, 320) opens at 10, 20 and is 200
    // by 300.
    CLookupSelectorPopup(CLookupDocSelectButton& button, CRegIndex& index, int nPreselected, const RECT& rect)
        : CRegIndexPopupWnd(&button, POINT{rect.left, rect.top}, rect.right - rect.left, rect.bottom - rect.top, &index,
                            nPreselected, nullptr, 0, FALSE),
          m_button(button)
    {}

    void OnPopupAccept() override
    {
        // Entry and button go into locals because no member may be read after Accept().
        const int nEntry = GetSelectedEnt();
        CLookupDocSelectButton& button = m_button;
        Accept();  // the window goes (and deletes the popup) first
        button.ApplySelectedEnt(nullptr, nEntry);
    }
    void OnPopupCancel() override
    {
        CLookupDocSelectButton& button = m_button;
        Cancel();
        button.OnPopupClosed();
    }

private:
    CLookupDocSelectButton& m_button;
};

}  // namespace

void InstallLookupSelectorPopup()
{
    LookupWindowServices().openSelectorPopup = [](CLookupDocSelectButton& button, CRegIndex& index, int nPreselected,
                                                  const RECT& rect) {
        auto* pPopup = new CLookupSelectorPopup(button, index, nPreselected, rect);
        if (pPopup->GetSafeHwnd())
            return TRUE;
        delete pPopup;
        return FALSE;
    };
}

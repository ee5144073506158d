// A wizard whose menu pages branch: each radio option of a menu page leads to its own pages,
// in order; the last of them offers Finish. Back retraces the pages the user went through.
#pragma once

#include "ui/MyPropertySheet.h"

#include <vector>

class CWizMenuPropertyPage : public CMyPropertyPage {
    DECLARE_DYNAMIC(CWizMenuPropertyPage)
public:
    using CMyPropertyPage::CMyPropertyPage;

    // Binds the radio button to the pages it leads to.
    void AddOption(UINT nID, std::vector<CPropertyPage*> pages);
    // A disabled option cannot be chosen; the first enabled one is chosen in its place.
    void EnableOption(UINT nID, BOOL bEnable);
    // The option chosen when the page was last left (0: none yet).
    UINT GetChosenOption() const { return m_nChosen; }
    const std::vector<CPropertyPage*>* GetOptionPages(UINT nID) const;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    struct COption {
        UINT nID;
        std::vector<CPropertyPage*> pages;
        BOOL bEnabled;
    };
    void ShowOptions();
    std::vector<COption> m_options;
    UINT m_nChosen = 0;
};

class CWizMenuSheet : public CMyPropertySheet {
    DECLARE_DYNAMIC(CWizMenuSheet)
public:
    CWizMenuSheet(void* pOwner, LPCTSTR lpszCaption, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The menu page the user last went on from, and the option chosen there (null, 0: none).
    CWizMenuPropertyPage* GetLastMenu() const { return m_pLastMenu; }
    UINT GetLastOption() const { return m_nLastOption; }

protected:
    // Each page as it is shown, after its own set-up.
    virtual void OnPageShown(CPropertyPage* pPage) { (void)pPage; }

private:
    void Next();
    void Back();
    void Show(CPropertyPage* pPage);

    std::vector<CPropertyPage*> m_history;   // the pages Back returns to, last on top
    std::vector<CPropertyPage*> m_sequence;  // the pages of the option last chosen
    CWizMenuPropertyPage* m_pLastMenu = nullptr;
    UINT m_nLastOption = 0;
};

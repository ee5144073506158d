#pragma once
// What both ancestor box pages do alike: the generation controls with an "Advanced" check
// beside each row, a row whose check is set showing "Custom" and editing its own text, and the
// two reset commands, enabled while the generations edit holds a count in range. A page gives
// its rows' own texts, its resets and any row besides the generation rows (the circular
// chart's centre).
#include "ui/MyPropertySheet.h"

#include "forms/window/AncCustomTextChecks.h"
#include "forms/window/GenSizesAndStylesCtrls.h"

#include <functional>

class CRegDoc;

class CAncCustomTextPage : public CMyPropertyPage {
public:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The two reset commands are command objects: clicked, they run when enabled, and their
    // buttons are enabled by the same objects.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Both reset commands need a count the chart takes in the generations edit.
    BOOL CanReset() const { return m_ctrls.GenerationsOr(0) != 0; }
    // The reset commands: the sizes (or widths) and the styles of the count typed.
    virtual void ResetSizes() = 0;
    virtual void ResetStyles() = 0;
    // The "Advanced" check of row i was clicked.
    void OnAdvanced(int i);
    // Edits the own text of row i until it is complete or the user cancels.
    virtual void EditCustomText(int i) = 0;

    UINT m_nCustomMask = 0;
    CGenSizesAndStylesCtrls m_ctrls;

protected:
    // What a page has: its generation controls, its rows (firstGenRow to rows - 1 are the
    // generation controls' rows 0, 1 ...; those before them the page's own), the id of row i's
    // check and the ids of the two reset commands.
    struct SRows {
        UINT gssFlags = 0;
        int lowest = 0, highest = 0;
        LPCTSTR singular = nullptr, plural = nullptr;
        int rows = 0;
        int firstGenRow = 0;
        std::function<int(int)> checkId;
        int resetSizesId = 0, resetStylesId = 0;
    };
    CAncCustomTextPage(UINT nIDTemplate, CRegDoc* pDoc, const SRows& rows);

    BOOL IsCustom(int i) const { return m_checks.IsCustom(i); }
    // The count typed when the chart takes it, else the fallback.
    int CurrentCount(int fallback) const { return m_ctrls.GenerationsOr(fallback); }
    // Row i's own text as its style would give it, when its check was just set.
    virtual void StartCustomText(int i) = 0;
    // Shows row i's style or "Custom"; the generation rows show theirs in the controls.
    virtual void RefreshRow(int i) { m_ctrls.RefreshRow(i - m_firstGenRow); }
    // Row i's style, check and the rows' enabling after a change of its bit.
    void UpdateCustomButton(int i);
    void UpdateAllRows();
    // The settings and the mask into the box's; TRUE when either changed.
    template <class TSettings> BOOL ApplySettingsAndMask(const TSettings& settings, TSettings& to, UINT& mask) const
    {
        BOOL changed = FALSE;
        if (!settings.IsEqual(to)) {
            to = settings;
            changed = TRUE;
        }
        if (m_nCustomMask != mask) {
            mask = m_nCustomMask;
            changed = TRUE;
        }
        return changed;
    }

    CRegDoc* m_pDoc;
    CAncCustomTextChecks m_checks;

private:
    void UpdateCommands();

    int m_rows;
    int m_firstGenRow;
    int m_resetSizesId;
    int m_resetStylesId;
};

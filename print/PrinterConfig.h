// Printer/paper configurations: where and how a document prints (the default or one named
// printer with its stored driver settings, orientation, plain paper or a label sheet type,
// print margins, calibrated unprintable gaps, colour), kept by name in a database's list
// that always holds four fixed configurations.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "foundation/ConfigObject.h"
#include "foundation/Decimal.h"

#include "database/RegDoc.h"
#include "database/RegDocConfigObjectMapMgr.h"

#include <functional>
#include <vector>

// The id every printer configuration has in its list.
constexpr int PRINTER_CONFIG_ID = 53;

// "name on port"; for empty names the default printer's, followed by " (default)". Without
// a system default printer the program's PDF printer is the default.
CString FormatPrinterDescription(const CString& device, const CString& port);
// The system's default printer, else the PDF printer.
void GetEffectiveDefaultPrinter(CString& device, CString& driver, CString& port);

class CPrinterConfig : public CConfigObject {
    DECLARE_DYNCREATE(CPrinterConfig)
public:
    CPrinterConfig();

    CConfigObject* Clone() const override;
    void CopyFrom(const CPrinterConfig& other);
    BOOL IsEqual(const CCloneableObject& other) const override;
    void Reset() override;
    CString SaveToString() const override;
    // Version "a" (17 items) or "b" (18 items). Fields read before a failure stay changed.
    BOOL LoadFromString(const CString& text) override;
    // Printer description, orientation, paper ("label paper - %s" or "plain paper").
    CString GetSummary() const override;
    // The configuration's dialog (installed by the window share); lUser 1 edits the margins
    // only. Without a dialog nothing changes.
    BOOL EditProperties(CWnd* pParent, const CString& caption, BOOL bNew, void* pOwner, LPARAM lUser) override;
    CString GetPropertiesTip(LPCTSTR kindName, LPARAM lUser) const override;
    CString GetPropertiesTitle(LPCTSTR kindName, LPARAM lUser) const override;

    void SetDriverName(LPCTSTR name) { m_strDriver = name ? name : ""; }
    void SetDeviceName(LPCTSTR name) { m_strDevice = name ? name : ""; }
    void SetPortName(LPCTSTR name) { m_strPort = name ? name : ""; }
    void SetLabelSheetTypeName(LPCTSTR name) { m_strLabelSheetType = name ? name : ""; }
    void SetDevMode(std::vector<BYTE> settings) { m_devMode = std::move(settings); }
    BOOL HasDevMode() const { return !m_devMode.empty(); }
    BOOL UsesDefaultPrinter() const { return m_devMode.empty(); }

    // "n:hex..." with n bytes, two lower-case digits each, high nibble first; "" for none.
    static CString EncodeDevModeText(const std::vector<BYTE>& bytes);
    // The bytes of such a text; FALSE (bytes empty) for a missing colon, a bad count, a
    // wrong length or a bad digit. The settings may be of any size: the count is held against
    // the length of the text before any memory is taken.
    static BOOL DecodeDevModeText(const CString& text, std::vector<BYTE>& bytes);

    CString m_strDriver, m_strDevice, m_strPort;
    std::vector<BYTE> m_devMode;  // the driver's settings of the named printer; empty: default printer
    int m_bLandscape = 0;
    CString m_strLabelSheetType;  // empty: plain paper
    int m_bColour = TRUE;
    CDecimal m_top, m_left, m_bottom, m_right;  // print margins, inches
    int m_bCalibrated = FALSE;
    CDecimal m_gapTop, m_gapLeft, m_gapBottom, m_gapRight;  // unprintable strips, inches
    int m_bOrientationChangeable = TRUE;
};

// The dialog: TRUE when the user confirmed (the configuration changed in place). Mode 1 is
// the margins-only dialog.
using PrinterConfigEditor =
    std::function<BOOL(CPrinterConfig& config, CWnd* pParent, const CString& caption, void* pOwner, int nMode)>;
void SetPrinterConfigEditor(PrinterConfigEditor editor);

class CPrinterConfigMapMgr : public CRegDocConfigObjectMapMgr {
public:
    CPrinterConfigMapMgr();

    // Puts back each fixed configuration that is missing or does not read.
    void CreateDefaults(DWORD dwKindArg) override;
    // "Default-Portrait", "Default-Landscape", "Default-Labels", "Default-Envelope".
    void GetFixedNames(CStringArray& names) const override;
    void GetUndeletableNames(CStringArray& names) const override;

    static const CString& GetKindName();
    static const CString& GetPluralKindName();
    static const CString& GetDescription();
};

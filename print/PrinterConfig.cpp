/*
 * Holds printer and paper settings in memory, turns them into a packed text and back, and keeps a
 * named list that is refilled with fixed entries. Reset gives the starting state, which the
 * constructor, LoadFromString and CreateDefaults all build on. SaveToString and LoadFromString
 * share one positional item layout, so a change to either must be matched in the other. Stored
 * driver settings pass through hex text and are validated on loading before they are kept. Editing
 * goes through one dialog function shared by all configurations, which has to be installed first.
 */
#include "print/PrinterConfig.h"

#include "platform/gdi/Printing.h"

#include "foundation/Measurement.h"
#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"
#include "foundation/Terms.h"

#include <cctype>

namespace {

// The function object is built on the first call, so an editor can be installed during static
// initialisation of another source file without depending on the order. Until then it is empty,
// which EditProperties tests for.
PrinterConfigEditor& Editor()
{
    static PrinterConfigEditor editor;
    return editor;
}

constexpr int ITEMS_A = 17;
constexpr int ITEMS_B = 18;
constexpr int MARGINS_ONLY = 1;  // edit mode of the "Print Margins" dialog

CDecimal HalfInch()
{
    CDecimal d;
    d.SetFromText("0.5");
    return d;
}

// Any value other than 0 and 1 is written as "i", which ReadFlag reads back as 2. A flag of 5
// therefore comes back as 2, which still counts as set.
const char* FlagText(int value)
{
    return value == 0 ? "f" : value == 1 ? "t" : "i";
}

// Accepts exactly one character in either case; on failure the value is left alone. The cast
// matters because toupper is undefined for negative char values.
BOOL ReadFlag(const CString& text, int& value)
{
    if (text.GetLength() != 1)
        return FALSE;
    switch (std::toupper(static_cast<unsigned char>(text[0]))) {
    case '0':
    case 'F':
    case 'N':
        value = 0;
        return TRUE;
    case '1':
    case 'T':
    case 'Y':
        value = 1;
        return TRUE;
    case '2':
    case 'I':
    case 'U':
        value = 2;
        return TRUE;
    default:
        return FALSE;
    }
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Compares flags as set or clear, so 1 and 2 count as equal.
bool Truth(int a, int b)
{
    return (a != 0) == (b != 0);
}

// What a fixed configuration sets on top of Reset; everything else, such as the half-inch margins
// and the default printer, comes from there.
struct SFixedConfig {
    const char* name;
    int landscape;
    const char* labelSheet;
    int orientationChangeable;
};

// This table drives both CreateDefaults and GetFixedNames, so a row added here is created in the
// list and also becomes undeletable.
constexpr SFixedConfig kFixed[] = {
    {"Default-Portrait", 0, "", FALSE},
    {"Default-Landscape", 1, "", FALSE},
    {"Default-Labels", 0, "Avery L7160", TRUE},
    {"Default-Envelope", 1, "", TRUE},
};

}  // namespace

void GetEffectiveDefaultPrinter(CString& device, CString& driver, CString& port)
{
    PrinterEntry entry;
    if (!GetDefaultPrinterEntry(entry)) {
        // No system default: the PDF printer stands in, so that a fresh machine still prints.
        entry.name = PdfPrinterName();
        entry.driver = "PDF file";
        entry.port = "FILE:";
    }
    device = entry.name;
    driver = entry.driver;
    port = entry.port;
}

CString FormatPrinterDescription(const CString& device, const CString& port)
{
    // Only when both names are empty is the default printer described; a port without a device
    // gives " on " and the port.
    if (!device.IsEmpty() || !port.IsEmpty())
        return device + " on " + port;
    CString name, driver, where;
    GetEffectiveDefaultPrinter(name, driver, where);
    return name + " on " + where + " (default)";
}

IMPLEMENT_DYNCREATE(CPrinterConfig, CConfigObject)

CPrinterConfig::CPrinterConfig()
{
    Reset();
}

CConfigObject* CPrinterConfig::Clone() const
{
    auto* p = new CPrinterConfig;
    p->CopyFrom(*this);
    return p;
}

// Clone and EditProperties both rely on this copy, so a new field must be added here as well as to
// IsEqual, Reset and the save and load pair.
void CPrinterConfig::CopyFrom(const CPrinterConfig& other)
{
    if (&other == this)
        return;
    m_nId = other.m_nId;
    m_strDriver = other.m_strDriver;
    m_strDevice = other.m_strDevice;
    m_strPort = other.m_strPort;
    m_devMode = other.m_devMode;
    m_bLandscape = other.m_bLandscape;
    m_strLabelSheetType = other.m_strLabelSheetType;
    m_bColour = other.m_bColour;
    m_top = other.m_top;
    m_left = other.m_left;
    m_bottom = other.m_bottom;
    m_right = other.m_right;
    m_bCalibrated = other.m_bCalibrated;
    m_gapTop = other.m_gapTop;
    m_gapLeft = other.m_gapLeft;
    m_gapBottom = other.m_gapBottom;
    m_gapRight = other.m_gapRight;
    m_bOrientationChangeable = other.m_bOrientationChangeable;
}

// An object of another class gives a null cast and compares unequal. Driver settings are compared
// byte for byte, flags only as set or clear.
BOOL CPrinterConfig::IsEqual(const CCloneableObject& other) const
{
    const auto* o = dynamic_cast<const CPrinterConfig*>(&other);
    if (!o || o->m_nId != m_nId || o->m_strDriver != m_strDriver || o->m_strDevice != m_strDevice ||
        o->m_strPort != m_strPort || !Truth(o->m_bLandscape, m_bLandscape))
        return FALSE;
    if (!(o->m_top == m_top && o->m_left == m_left && o->m_bottom == m_bottom && o->m_right == m_right))
        return FALSE;
    if (!Truth(o->m_bCalibrated, m_bCalibrated) || !Truth(o->m_bColour, m_bColour))
        return FALSE;
    // The gaps mean nothing until the printer was calibrated.
    if (m_bCalibrated && !(o->m_gapTop == m_gapTop && o->m_gapLeft == m_gapLeft && o->m_gapBottom == m_gapBottom &&
                           o->m_gapRight == m_gapRight))
        return FALSE;
    return o->m_strLabelSheetType == m_strLabelSheetType && o->m_devMode == m_devMode &&
           Truth(o->m_bOrientationChangeable, m_bOrientationChangeable);
}

void CPrinterConfig::Reset()
{
    m_nId = PRINTER_CONFIG_ID;
    m_strDriver.Empty();
    m_strDevice.Empty();
    m_strPort.Empty();
    m_devMode.clear();
    m_bLandscape = 0;
    m_strLabelSheetType.Empty();
    m_bColour = TRUE;
    m_top = m_left = m_bottom = m_right = HalfInch();
    m_bCalibrated = FALSE;
    m_gapTop = m_gapLeft = m_gapBottom = m_gapRight = CDecimal();
    m_bOrientationChangeable = TRUE;
}

// Bytes 1F A0 become "2:1fa0"; the count in front lets the decoder notice a truncated text.
CString CPrinterConfig::EncodeDevModeText(const std::vector<BYTE>& bytes)
{
    if (bytes.empty())
        return CString();
    static const char digits[] = "0123456789abcdef";
    CString text;
    text.Format("%zu:", bytes.size());
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (BYTE b : bytes) {
        hex += digits[b >> 4];
        hex += digits[b & 0x0F];
    }
    return text + hex.c_str();
}

BOOL CPrinterConfig::DecodeDevModeText(const CString& text, std::vector<BYTE>& bytes)
{
    bytes.clear();
    const int colon = text.Find(':');
    UINT count = 0;
    if (colon < 0 || !ParseUnsignedValue(text.Left(colon), count) || count == 0)
        return FALSE;
    // For "2:1fa0" the count is 2 and four digits must follow. The product is formed in size_t
    // because in a 32-bit UINT a count of 2147483648 would double to 0 and match an empty
    // remainder.
    const CString hex = text.Mid(colon + 1);
    // The length is checked against the count before any memory is taken.
    if (static_cast<size_t>(hex.GetLength()) != size_t(count) * 2)
        return FALSE;
    // Decoding goes into a local buffer that is moved out only at the end, so a bad digit halfway
    // leaves the caller's vector empty.
    std::vector<BYTE> out(count, 0);
    for (UINT i = 0; i < count; ++i) {
        const int hi = HexDigit(hex[int(2 * i)]);
        const int lo = HexDigit(hex[int(2 * i + 1)]);
        if (hi < 0 || lo < 0)
            return FALSE;
        out[i] = static_cast<BYTE>(hi << 4 | lo);
    }
    bytes = std::move(out);
    return TRUE;
}

// Always writes version "b". The item order is the format: 0 version, 1 to 3 names, 4 driver
// settings, 5 to 8 margins, 9 landscape, 10 label sheet, 11 calibrated, 12 to 15 gaps, 16 colour,
// 17 orientation changeable.
CString CPrinterConfig::SaveToString() const
{
    CStringArray items;
    items.Add("b");
    items.Add(m_strDriver);
    items.Add(m_strDevice);
    items.Add(m_strPort);
    items.Add(EncodeDevModeText(m_devMode));
    for (const CDecimal* p : {&m_top, &m_left, &m_bottom, &m_right})
        items.Add(MeasurementToText(*p));
    items.Add(FlagText(m_bLandscape));
    items.Add(m_strLabelSheetType);
    items.Add(FlagText(m_bCalibrated));
    for (const CDecimal* p : {&m_gapTop, &m_gapLeft, &m_gapBottom, &m_gapRight})
        items.Add(MeasurementToText(*p));
    items.Add(FlagText(m_bColour));
    items.Add(FlagText(m_bOrientationChangeable));
    return PackStringArray(items);
}

BOOL CPrinterConfig::LoadFromString(const CString& text)
{
    Reset();
    CStringArray items;
    if (!UnpackStringArray(text, items) || items.GetSize() == 0)
        return FALSE;
    // The version letter and the item count must agree, which also makes the fixed indices used
    // below valid.
    const BOOL versionA = items[0] == "a" && items.GetSize() == ITEMS_A;
    const BOOL versionB = items[0] == "b" && items.GetSize() == ITEMS_B;
    if (!versionA && !versionB)
        return FALSE;
    m_strDriver = items[1];
    m_strDevice = items[2];
    m_strPort = items[3];
    // Settings that are damaged, oversized or not of this program's printing layer are never
    // handed to a printer; the names then fail the read below.
    if (DecodeDevModeText(items[4], m_devMode) && !ValidateDevMode(m_devMode.data(), m_devMode.size()))
        m_devMode.clear();
    int i = 5;
    for (CDecimal* p : {&m_top, &m_left, &m_bottom, &m_right})
        if (!ParseMeasurement(items[i++], *p))
            return FALSE;
    if (!ReadFlag(items[9], m_bLandscape))
        return FALSE;
    m_strLabelSheetType = items[10];
    if (!ReadFlag(items[11], m_bCalibrated))
        return FALSE;
    i = 12;
    for (CDecimal* p : {&m_gapTop, &m_gapLeft, &m_gapBottom, &m_gapRight})
        if (!ParseMeasurement(items[i++], *p))
            return FALSE;
    // Names and driver settings go together: without settings all three names must be empty (the
    // default printer), with settings all three must be present. Code that sets the names must
    // therefore also set the settings, or the saved text will not load again.
    const BOOL anyName = !m_strDriver.IsEmpty() || !m_strDevice.IsEmpty() || !m_strPort.IsEmpty();
    const BOOL allNames = !m_strDriver.IsEmpty() && !m_strDevice.IsEmpty() && !m_strPort.IsEmpty();
    if (m_devMode.empty() ? anyName : !allNames)
        return FALSE;
    if (!ReadFlag(items[16], m_bColour))
        return FALSE;
    // Version "a" ends at item 16, so it has to return before item 17 is read.
    if (versionA) {
        m_bOrientationChangeable = TRUE;
        return TRUE;
    }
    return ReadFlag(items[17], m_bOrientationChangeable);
}

CString CPrinterConfig::GetSummary() const
{
    return FormatPrinterDescription(m_strDevice, m_strPort) + ", " + (m_bLandscape ? "landscape" : "portrait") + ", " +
           (m_strLabelSheetType.IsEmpty() ? CString("plain paper") : "label paper - " + m_strLabelSheetType);
}

BOOL CPrinterConfig::EditProperties(CWnd* pParent, const CString& caption, BOOL, void* pOwner, LPARAM lUser)
{
    if (!Editor())
        return FALSE;
    // The dialog works on a copy, so a cancelled edit leaves this configuration untouched even if
    // the dialog had already changed fields.
    CPrinterConfig copy;
    copy.CopyFrom(*this);
    if (!Editor()(copy, pParent, caption, pOwner, int(lUser)))
        return FALSE;
    CopyFrom(copy);
    return TRUE;
}

CString CPrinterConfig::GetPropertiesTip(LPCTSTR kindName, LPARAM lUser) const
{
    return lUser == MARGINS_ONLY ? CString("Click here to alter the print margins.")
                                 : CConfigObject::GetPropertiesTip(kindName, lUser);
}

CString CPrinterConfig::GetPropertiesTitle(LPCTSTR kindName, LPARAM lUser) const
{
    return lUser == MARGINS_ONLY ? CString("Print Margins") : CConfigObject::GetPropertiesTitle(kindName, lUser);
}

// Replaces the editor for all configurations; an empty function makes EditProperties return FALSE
// again.
void SetPrinterConfigEditor(PrinterConfigEditor editor)
{
    Editor() = std::move(editor);
}

// ---- CPrinterConfigMapMgr -----------------------------------------------------------------------

CPrinterConfigMapMgr::CPrinterConfigMapMgr() : CRegDocConfigObjectMapMgr(CRegDoc::configPrinters)
{
    m_strKindName = GetKindName();
    m_strPluralName = GetPluralKindName();
    m_strNote = GetDescription();
    CConfigObjectKindCallbacks<CPrinterConfig, &CPrinterConfigMapMgr::GetKindName>::Install(*this);
    m_listOptions.pObjectClass = RUNTIME_CLASS(CPrinterConfig);
    m_listOptions.strButtonNoun = "Configuration";
}

const CString& CPrinterConfigMapMgr::GetKindName()
{
    static const CString text("Printer/Paper Configuration");
    return text;
}

const CString& CPrinterConfigMapMgr::GetPluralKindName()
{
    static const CString text("Printer/Paper Configurations");
    return text;
}

const CString& CPrinterConfigMapMgr::GetDescription()
{
    // The terms are expanded once, on the first call, and the same text is returned from then on.
    static const CString text = ExpandTerms(
        "A 'printer/paper configuration' describes a collection of printer settings: the name of a printer connected "
        "to your computer, its printer settings (paper size, tray, etc.), print margins, and paper orientation "
        "(portrait or landscape).\r\n\r\nThis list of standard configurations may be ~customised~ by selecting "
        "'Printer/Paper Configurations' from the Configure menu.");
    return text;
}

void CPrinterConfigMapMgr::CreateDefaults(DWORD)
{
    for (const SFixedConfig& fixed : kFixed) {
        CString existing;
        CPrinterConfig config;
        // An entry that still loads is kept as it stands, so a user's changes to a fixed
        // configuration survive. Lookup must come first because it fills the text that is then
        // parsed.
        if (m_definitions.Lookup(fixed.name, existing) && config.LoadFromString(existing))
            continue;
        // A failed load may have left some fields filled from the damaged text; without this they
        // would be saved into the new default.
        config.Reset();
        config.m_bLandscape = fixed.landscape;
        config.SetLabelSheetTypeName(fixed.labelSheet);
        config.m_bOrientationChangeable = fixed.orientationChangeable;
        // Text and id are stored under the same name in two maps, so both are written together.
        m_definitions.SetAt(fixed.name, config.SaveToString());
        m_ids.SetAt(fixed.name, config.m_nId);
    }
}

void CPrinterConfigMapMgr::GetFixedNames(CStringArray& names) const
{
    CRegDocConfigObjectMapMgr::GetFixedNames(names);
    for (const SFixedConfig& fixed : kFixed)
        names.Add(fixed.name);
}

// Starts from an empty array, so names passed in are dropped and the result is exactly what
// GetFixedNames supplies.
void CPrinterConfigMapMgr::GetUndeletableNames(CStringArray& names) const
{
    names.RemoveAll();
    GetFixedNames(names);
}

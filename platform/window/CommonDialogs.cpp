/*
 * Runs the classic file, folder, colour, font, print and page set-up dialogs on Qt widgets. A
 * constructor or SetPrinter fills a Windows-style structure; DoModal builds a Qt dialog from it,
 * wraps the dialog in a CDialogDriver so that tests can work it, runs both through execDialog and
 * writes the choice back into the structure, which the getters then read. Printer choices travel
 * as a device name with a DEVMODE, turned into a QPrinter and back. The saved custom colours and
 * the driver hook are shared by the whole program; the rest belongs to one dialog object.
 */
#include "platform/window/CommonDialogs.h"

#include "platform/base/MessageBox.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/DCInternal.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Printing.h"
#include "platform/window/DialogDriverInternal.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace pvwin;

IMPLEMENT_DYNAMIC(CCommonDialog, CCmdTarget)
IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CFolderPickerDialog, CFileDialog)
IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CFontDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CPageSetupDialog, CCommonDialog)

namespace {

// The drivers' OK and Cancel clicks: accept or reject the dialog; other ids are not buttons here.
BOOL ClickOkOrCancel(QDialog& dlg, int nID)
{
    // accept and reject set the result that execDialog's callers compare with QDialog::Accepted.
    if (nID == IDOK)
        dlg.accept();
    else if (nID == IDCANCEL)
        dlg.reject();
    else
        return FALSE;
    return TRUE;
}

QString Q(LPCTSTR s)
{
    // A null pointer becomes empty text, so optional LPCTSTR fields can be passed straight in.
    return QString::fromUtf8(s ? s : "");
}
QString Q(const CString& s)
{
    return QString::fromUtf8(s.GetString(), s.GetLength());
}
CString C(const QString& s)
{
    // The text passes through a zero-terminated string, so it would end at the first zero
    // character inside s.
    return CString(s.toUtf8().constData());
}

// Copies UTF-8 text into a fixed buffer without cutting a character; FALSE (and an empty
// buffer) when it does not fit whole.
bool CopyWhole(char* dst, size_t cap, const CString& text)
{
    // With no buffer there is nothing to empty, so nothing is written at all.
    if (!dst || cap == 0)
        return false;
    // One byte more than the text is needed for the closing zero: 259 bytes fit a buffer of 260,
    // 260 bytes do not.
    if (size_t(text.GetLength()) + 1 > cap) {
        dst[0] = 0;
        return false;
    }
    // The length plus one takes the closing zero along.
    std::memcpy(dst, text.GetString(), size_t(text.GetLength()) + 1);
    return true;
}

// Copies a name into a fixed field, cut at a character boundary when it is too long.
void CopyCut(char* dst, size_t cap, const QString& name)
{
    const QByteArray bytes = name.toUtf8();
    Utf8CopyCut(dst, cap, bytes.constData(), size_t(bytes.size()));
}

// stat follows links, so a link whose target is gone counts as missing, and so does a path that
// may not be looked up.
bool Exists(const CString& path)
{
    struct stat st;
    return ::stat(path, &st) == 0;
}

// A link to a folder counts as a folder, because stat looks at the target.
bool IsFolder(const CString& path)
{
    struct stat st;
    return ::stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

// "/a/b.txt" gives "/a", "/a" gives "/" and a bare "a" gives an empty string, which callers must
// take as "no folder named".
CString FolderOf(const CString& path)
{
    const int slash = path.ReverseFind('/');
    if (slash < 0)
        return CString();
    return slash == 0 ? CString("/") : path.Left(slash);
}

CString NameOf(const CString& path)
{
    // Without a slash ReverseFind gives -1, so Mid starts at 0 and the whole path is the name. A
    // path ending in a slash has an empty name.
    return path.Mid(path.ReverseFind('/') + 1);
}

// The name on disk that a path the dialog gives stands for. The toolkit shows a name as text,
// with a replacement character for each byte that is not UTF-8 (names from old disks and memory
// sticks), and gives that text back: a part of the path that does not exist as given is looked
// for among the entries of its folder by how the toolkit shows them, and taken as it is on disk
// when exactly one entry shows so. Any other path is the one given.
CString PathOnDisk(const QString& shown)
{
    const CString given = C(shown);
    // A file whose real name holds the replacement character exists as given and is found here,
    // before any search.
    if (!shown.contains(QChar::ReplacementCharacter) || Exists(given))
        return given;
    std::string path;
    // The path is rebuilt from the root one part at a time, because each folder must be known by
    // its name on disk before its entries can be read.
    for (const QString& part : shown.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // An empty path stands for the root while the first part is handled; opendir needs it
        // written as "/".
        const std::string folder = path.empty() ? std::string("/") : path;
        std::string next = path + "/" + part.toStdString();
        struct stat st;
        // lstat looks at the entry itself, so a link with a missing target still counts as present
        // and needs no search.
        if (part.contains(QChar::ReplacementCharacter) && lstat(next.c_str(), &st) != 0) {
            DIR* dir = opendir(folder.c_str());
            if (!dir)
                return given;
            int found = 0;
            // The folder is read to its end even after a match, since a second entry that shows
            // the same makes the choice ambiguous. The count rises on matches alone, and next
            // takes the first of them with its bytes as they are on disk.
            while (const dirent* entry = readdir(dir))
                if (QFile::decodeName(entry->d_name) == part && ++found == 1)
                    next = path + "/" + entry->d_name;
            // Closed before the test below, so that the early return leaves no folder open.
            closedir(dir);
            if (found != 1)
                return given;
        }
        path = next;
    }
    return CString(path.c_str());
}

// The extension of a name (after its last dot, not counting a leading dot), or empty.
CString ExtensionOf(const CString& name)
{
    // A dot at position 0 does not count: ".profile" has no extension, "a.tar.gz" has "gz", and
    // "name." gives an empty string too.
    const int dot = name.ReverseFind('.');
    return dot > 0 ? name.Mid(dot + 1) : CString();
}

// ---- Filters ----

struct FilterEntry {
    // As written in the list, perhaps with the patterns repeated in brackets; NameFilterOf takes
    // those off.
    CString description;
    CString patterns;  // separated by ";"
};

// Reads a filter list: description and patterns, each ending in a zero byte, the list in
// an extra zero byte (an odd entry at the end is dropped).
std::vector<FilterEntry> ParseFilter(const char* p)
{
    // "Text\0*.txt\0All\0*\0\0" gives two entries, Text with *.txt and All with *. A null list
    // gives none.
    std::vector<FilterEntry> entries;
    if (!p)
        return entries;
    while (*p) {
        FilterEntry e;
        e.description = p;
        // Steps over the string and its zero byte to the start of the next one.
        p += std::strlen(p) + 1;
        // An empty pattern string is read as the end of the list, and the description already
        // taken is dropped with it.
        if (!*p)
            break;
        e.patterns = p;
        p += std::strlen(p) + 1;
        entries.push_back(e);
    }
    return entries;
}

// As the toolkit's dialog shows a filter: the description (without patterns it already
// lists in brackets at its end) and the patterns in brackets.
QString NameFilterOf(const FilterEntry& e)
{
    // "Text files (*.txt)" with the patterns "*.txt;*.log" becomes "Text files (*.txt *.log)".
    QString description = Q(e.description).trimmed();
    if (description.endsWith(')')) {
        const qsizetype open = description.lastIndexOf('(');
        const QString inside = open >= 0 ? description.mid(open) : QString();
        // Brackets are removed when they hold a star or a dot, so a description such as "Images
        // (large)" keeps its own.
        if (open >= 0 && (inside.contains('*') || inside.contains('.')))
            description = description.left(open).trimmed();
    }
    QStringList patterns;
    for (const QString& part : Q(e.patterns).split(';', Qt::SkipEmptyParts))
        patterns << part.trimmed();
    // An entry without patterns shows every name instead of none.
    if (patterns.isEmpty())
        patterns << QStringLiteral("*");
    // Qt expects the patterns in the last brackets separated by spaces, not by semicolons.
    return description + QStringLiteral(" (") + patterns.join(' ') + QStringLiteral(")");
}

}  // namespace

// ---- File dialog ------------------------------------------------------------------------------

struct FileDialogAccess {
    // Qt's signals reach the dialog's hooks through this struct. The state is stored before the
    // hook is called, so an override sees the new path or filter index and not the previous one.
    static void current(CFileDialog& d, const CString& path)
    {
        d.m_strCurrent = path;
        d.OnFileNameChange();
    }
    static void folder(CFileDialog& d) { d.OnFolderChange(); }
    static void type(CFileDialog& d, DWORD index)
    {
        // Counted from 1, as in the structure; 0 stands for a filter that was not found.
        d.m_ofn.nFilterIndex = index;
        d.OnTypeChange();
    }
};

namespace {

class FileDialogDriver : public CDialogDriver {
public:
    // Keeps a reference, so the dialog must outlive the driver; DoModal declares the holder first
    // for that reason.
    FileDialogDriver(QFileDialog& dlg, Kind kind) : m_dlg(dlg), m_kind(kind) {}
    Kind GetKind() const override { return m_kind; }
    CString GetTitle() const override { return C(m_dlg.windowTitle()); }
    BOOL Click(int nID) override { return ClickOkOrCancel(m_dlg, nID); }
    CString GetFolder() const override { return C(m_dlg.directory().absolutePath()); }
    std::vector<CString> GetFilters() const override
    {
        std::vector<CString> out;
        for (const QString& f : m_dlg.nameFilters())
            out.push_back(C(f));
        return out;
    }
    // Counted from 0, with -1 when the selected filter is not in the list, unlike nFilterIndex,
    // which counts from 1.
    int GetFilterIndex() const override { return int(m_dlg.nameFilters().indexOf(m_dlg.selectedNameFilter())); }
    void SelectFilter(int index) override
    {
        const QStringList filters = m_dlg.nameFilters();
        if (index < 0 || index >= filters.size())
            return;
        m_dlg.selectNameFilter(filters[index]);
        // Qt sends this signal when the user picks a filter. It is sent by hand here so that the
        // connection in DoModal updates nFilterIndex and calls OnTypeChange as it would for a
        // user.
        emit m_dlg.filterSelected(filters[index]);
    }
    CString GetFileName() const override
    {
        // This is the object name of the name field in Qt's own dialog. Where there is no such
        // child the result is an empty string.
        auto* edit = m_dlg.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        return edit ? C(edit->text()) : CString();
    }
    void SetFileName(LPCTSTR name) override
    {
        // Setting the field's text acts like typing, so a name that does not exist gets through to
        // the checks in DoModal.
        if (auto* edit = m_dlg.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            edit->setText(Q(name));
        else
            m_dlg.selectFile(Q(name));
    }
    CString GetOkText() const override { return C(m_dlg.labelText(QFileDialog::Accept)); }

private:
    QFileDialog& m_dlg;
    Kind m_kind;
};

bool DriverHookInstalled()
{
    // The hook can be looked at only by swapping it out, so it is taken, tested and put back.
    // Until the second call no hook is set, so nothing that shows a dialog may come between the
    // two.
    AfxDialogDriverHook hook = AfxSetDialogDriverHook(nullptr);
    const bool installed = bool(hook);
    AfxSetDialogDriverHook(std::move(hook));
    return installed;
}

// The toolkit's own dialogs when tests drive them (a desktop's native dialog cannot be).
void ChooseNative(QFileDialog& dlg)
{
    dlg.setOption(QFileDialog::DontUseNativeDialog, DriverHookInstalled());
}

int Warn(const CString& text, UINT type = MB_OK | MB_ICONWARNING)
{
    // Returns the id of the button pressed, which the yes/no questions in DoModal compare with
    // IDYES.
    return AfxMessageBox(text, type);
}

}  // namespace

// m_ofn points at buffers inside this object, so a plain copy of the structure still refers to
// this dialog. A caller may put its own buffers or other settings into m_ofn before DoModal, which
// reads the structure afresh.
CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd, DWORD, BOOL)
    : CCommonDialog(pParentWnd), m_bOpenFileDialog(bOpenFileDialog)
{
    std::memset(&m_ofn, 0, sizeof m_ofn);
    m_szFileName[0] = 0;
    m_szFileTitle[0] = 0;
    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLESIZING;
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = sizeof m_szFileName;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = sizeof m_szFileTitle;
    SetDefExt(lpszDefExt);
    // A name that does not fit is dropped whole, leaving no suggestion, rather than cut to the
    // name of another file.
    if (lpszFileName)
        CopyWhole(m_szFileName, sizeof m_szFileName, CString(lpszFileName));
    // "Text|*.txt||" is stored as "Text\0*.txt\0\0", followed by the two extra zeros added below.
    // ParseFilter stops at the first empty string, so the surplus does no harm.
    if (lpszFilter && *lpszFilter) {
        m_strFilter = lpszFilter;
        for (char& c : m_strFilter)
            if (c == '|')
                c = '\0';
        // The list ends in two zero bytes even when the text lacks the closing "||".
        m_strFilter.push_back('\0');
        m_strFilter.push_back('\0');
        // The pointer holds as long as m_strFilter is not changed, so it is taken after the last
        // push_back.
        m_ofn.lpstrFilter = m_strFilter.c_str();
        // The first filter; the structure counts them from 1, and 0 remains when there is no
        // filter list.
        m_ofn.nFilterIndex = 1;
    }
}

void CFileDialog::SetDefExt(LPCTSTR lpszExt)
{
    m_strDefExt = lpszExt ? lpszExt : "";
    // Leading dots go because DoModal puts its own dot before the extension: ".txt" and "txt" both
    // end up as "txt".
    m_strDefExt.TrimLeft('.');
    // Taken again after each change, since assigning to m_strDefExt may move its text. DoModal
    // itself works from m_strDefExt; this pointer mirrors it.
    m_ofn.lpstrDefExt = m_strDefExt.IsEmpty() ? nullptr : m_strDefExt.GetString();
}

// Only stores the texts, and DoModal applies them while it builds the dialog, so call this before
// DoModal. Ids other than these two are ignored, and an empty text leaves Qt's own label.
void CFileDialog::SetControlText(int nID, LPCTSTR lpszText)
{
    if (nID == IDOK)
        m_strOkText = lpszText ? lpszText : "";
    else if (nID == 0x442)  // the file name label
        m_strNameLabel = lpszText ? lpszText : "";
}

// An override returns TRUE to refuse the choice and keep the dialog open. The chosen paths are
// already in place when it is called, so it can use GetPathName and the other getters.
BOOL CFileDialog::OnFileNameOK()
{
    return FALSE;
}
// The hooks below do nothing here; derived classes override them to follow the dialog while it is
// open.
void CFileDialog::OnFolderChange() {}
void CFileDialog::OnFileNameChange() {}
void CFileDialog::OnTypeChange() {}
void CFileDialog::OnInitDone() {}

// Sets up the Qt dialog, then shows it again and again until the user cancels or a choice passes
// each check and OnFileNameOK. The result fields in m_ofn are written after that loop, so a cancel
// leaves the caller's buffer as it was.
INT_PTR CFileDialog::DoModal()
{
    // The owner window in the structure takes precedence over the parent given to the constructor.
    DialogHolder<QFileDialog> holder(
        new QFileDialog(dialogOwner(m_ofn.hwndOwner ? CWnd::FromHandle(m_ofn.hwndOwner) : m_pParentWnd)));
    QFileDialog& dlg = *holder;
    ChooseNative(dlg);
    dlg.setOption(QFileDialog::DontConfirmOverwrite, true);  // asked below, through the message box
    dlg.setAcceptMode(m_bOpenFileDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // Several files can be chosen for opening only; the flag has no effect on a save dialog.
    const bool multiple = m_bOpenFileDialog && (m_ofn.Flags & OFN_ALLOWMULTISELECT);
    // AnyFile also lets through a name that does not exist, which the file-not-found message and
    // the create question below depend on.
    dlg.setFileMode(multiple ? QFileDialog::ExistingFiles : QFileDialog::AnyFile);
    if (m_ofn.Flags & OFN_FORCESHOWHIDDEN)
        dlg.setFilter(dlg.filter() | QDir::Hidden);
    if (m_ofn.lpstrTitle && *m_ofn.lpstrTitle)
        dlg.setWindowTitle(Q(m_ofn.lpstrTitle));
    else
        dlg.setWindowTitle(m_bOpenFileDialog ? QStringLiteral("Open") : QStringLiteral("Save As"));
    if (!m_strOkText.IsEmpty())
        dlg.setLabelText(QFileDialog::Accept, Q(m_strOkText));
    if (!m_strNameLabel.IsEmpty())
        dlg.setLabelText(QFileDialog::FileName, Q(m_strNameLabel));

    // The starting folder: the one asked for, else the suggested name's, else the current.
    CString suggested = m_ofn.lpstrFile ? CString(m_ofn.lpstrFile) : CString();
    CString folder = m_ofn.lpstrInitialDir ? CString(m_ofn.lpstrInitialDir) : CString();
    // A full path such as "/a/b.txt" overrides the folder asked for and starts in "/a". A relative
    // one sets the folder only when none was given. Either way just the last part goes into the
    // name field.
    if (suggested.Find('/') >= 0) {
        if (folder.IsEmpty() || suggested[0] == '/')
            folder = FolderOf(suggested);
        suggested = NameOf(suggested);
    }
    // A starting folder that does not exist is ignored, and the dialog opens where Qt would open
    // it.
    if (!folder.IsEmpty() && IsFolder(folder))
        dlg.setDirectory(Q(folder));
    if (!suggested.IsEmpty())
        dlg.selectFile(Q(suggested));

    const std::vector<FilterEntry> filters = ParseFilter(m_ofn.lpstrFilter);
    QStringList nameFilters;
    for (const FilterEntry& e : filters)
        nameFilters << NameFilterOf(e);
    if (!nameFilters.isEmpty()) {
        dlg.setNameFilters(nameFilters);
        const DWORD index = m_ofn.nFilterIndex;
        // An index of 2 selects nameFilters[1]. An index of 0, or one past the end, selects the
        // first filter.
        dlg.selectNameFilter(nameFilters[index >= 1 && index <= DWORD(nameFilters.size()) ? qsizetype(index - 1) : 0]);
    }

    // Connected after the starting folder, name and filter are set, so that signals sent during
    // the set-up do not reach the hooks.
    QObject::connect(&dlg, &QFileDialog::currentChanged,
                     [this](const QString& path) { FileDialogAccess::current(*this, C(path)); });
    QObject::connect(&dlg, &QFileDialog::directoryEntered, [this](const QString&) { FileDialogAccess::folder(*this); });
    // The list is captured by value and searched for the text the signal brings. The added 1 makes
    // the position count from 1 and turns "not found" (-1) into 0.
    QObject::connect(&dlg, &QFileDialog::filterSelected, [this, nameFilters](const QString& f) {
        FileDialogAccess::type(*this, DWORD(nameFilters.indexOf(f) + 1));
    });
    // Runs once per DoModal, with the dialog ready and the signals connected, but before it is
    // shown.
    OnInitDone();

    FileDialogDriver driver(dlg, m_bOpenFileDialog ? CDialogDriver::FileOpen : CDialogDriver::FileSave);
    // Each continue of this loop shows the same dialog object again, so the user returns to the
    // folder and filter last used.
    for (;;) {
        if (execDialog(&dlg, driver) != QDialog::Accepted)
            return IDCANCEL;
        std::vector<CString> paths;
        for (const QString& f : dlg.selectedFiles())
            paths.push_back(PathOnDisk(f));
        if (paths.empty())
            continue;
        // The first filter stands in when the selected one is not in the list: -1 is raised to 0,
        // and adding 1 gives 1.
        if (!nameFilters.isEmpty())
            m_ofn.nFilterIndex = DWORD(std::max<qsizetype>(0, nameFilters.indexOf(dlg.selectedNameFilter())) + 1);

        bool refused = false;
        // Taken by reference, so that an added extension ends up in the list that is returned.
        for (CString& path : paths) {
            // A name typed without an extension gets the default one (an open dialog only
            // when the name as typed does not exist and the other does).
            if (!m_strDefExt.IsEmpty() && ExtensionOf(NameOf(path)).IsEmpty() && !IsFolder(path)) {
                // With the default extension "txt", saving as "report" gives "report.txt". Opening
                // "report" does so when there is no "report" but there is a "report.txt".
                const CString withExt = path + "." + m_strDefExt;
                if (!m_bOpenFileDialog || (!Exists(path) && Exists(withExt)))
                    path = withExt;
            }
            // This comes after the extension step, so a dialog without validation still adds the
            // default extension.
            if (m_ofn.Flags & OFN_NOVALIDATE)
                continue;
            // Empty for a bare name, which therefore skips the folder check.
            const CString folderOf = FolderOf(path);
            if ((m_ofn.Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !folderOf.IsEmpty() && !IsFolder(folderOf)) {
                Warn(path + "\nPath does not exist.\nCheck the path and try again.");
                // The first bad path ends the check, so that several chosen files bring up one
                // message and not one for each.
                refused = true;
                break;
            }
            // Looked up after the extension is added, so that the messages and questions concern
            // the file that will really be used.
            const bool exists = Exists(path);
            if (m_bOpenFileDialog) {
                if ((m_ofn.Flags & OFN_FILEMUSTEXIST) && !exists) {
                    Warn(path + "\nFile not found.\nCheck the file name and try again.");
                    refused = true;
                    break;
                }
                if ((m_ofn.Flags & OFN_CREATEPROMPT) && !exists &&
                    Warn(path + "\nThis file does not exist.\nDo you want to create it?", MB_YESNO | MB_ICONQUESTION) !=
                        IDYES) {
                    refused = true;
                    break;
                }
            } else {
                // Tested before the overwrite question, so that nobody is asked to replace a file
                // that is then refused as read-only.
                if (exists && (m_ofn.Flags & OFN_NOREADONLYRETURN) && ::access(path, W_OK) != 0) {
                    Warn(path + "\nThis file is set to read-only.\nTry again with a different file name.");
                    refused = true;
                    break;
                }
                // No is the default: pressing Enter never replaces a file.
                if (exists && (m_ofn.Flags & OFN_OVERWRITEPROMPT) &&
                    Warn(path + " already exists.\nDo you want to replace it?",
                         MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
                    refused = true;
                    break;
                }
            }
        }
        if (refused)
            continue;

        // Set before OnFileNameOK, because an override reads the choice through the getters.
        m_paths = paths;
        if (OnFileNameOK()) {
            // Cleared so that cancelling afterwards does not leave the refused paths behind for
            // GetPathName.
            m_paths.clear();
            continue;
        }
        break;
    }

    // The classic result fields. A path that does not fit the caller's buffer is not cut
    // (a cut path names another file): the buffer is left empty and GetPathName has it.
    const CString& first = m_paths.front();
    // m_paths holds at least one path here, since an empty selection goes back to the dialog.
    if (m_paths.size() == 1) {
        CopyWhole(m_ofn.lpstrFile, m_ofn.nMaxFile, first);
        // In "/a/b.txt" the last slash is at 2, so the name starts at 3. The path has 8 bytes and
        // the extension 3, so the extension starts at 8 - 3 = 5.
        const int nameAt = first.ReverseFind('/') + 1;
        // The field has 16 bits; a larger offset is held at 0xFFFF instead of wrapping round to a
        // small, wrong one.
        m_ofn.nFileOffset = WORD(std::min(nameAt, 0xFFFF));
        const CString ext = ExtensionOf(NameOf(first));
        m_ofn.nFileExtension = ext.IsEmpty() ? 0 : WORD(std::min(first.GetLength() - ext.GetLength(), 0xFFFF));
    } else if (m_ofn.lpstrFile && m_ofn.nMaxFile > 0) {
        // Folder, then each name, each ending in a zero byte, and a final zero byte.
        std::string list = FolderOf(first).GetString();
        list.push_back('\0');
        for (const CString& p : m_paths) {
            list += NameOf(p).GetString();
            list.push_back('\0');
        }
        // For b and c in "/a" the list is now "/a\0b\0c\0\0", 8 bytes in all. The empty string at
        // the end tells the reader where to stop.
        list.push_back('\0');
        // Copied whole or not at all; a list that is too long leaves an empty string, and
        // GetNextPathName still gives each path.
        if (list.size() <= m_ofn.nMaxFile)
            std::memcpy(m_ofn.lpstrFile, list.data(), list.size());
        else
            m_ofn.lpstrFile[0] = 0;
        // The first name follows the folder and its zero byte: for "/a" that is 2 + 1 = 3.
        m_ofn.nFileOffset = WORD(std::min<size_t>(FolderOf(first).GetLength() + 1, 0xFFFF));
        m_ofn.nFileExtension = 0;
    }
    if (m_ofn.lpstrFileTitle && m_ofn.nMaxFileTitle > 0)
        CopyWhole(m_ofn.lpstrFileTitle, m_ofn.nMaxFileTitle, NameOf(first));
    // Cleared first, because the flag may still be set from an earlier DoModal or from the caller.
    m_ofn.Flags &= ~OFN_EXTENSIONDIFFERENT;
    // Letter case is ignored, so "A.TXT" matches "txt". A name without an extension counts as
    // different.
    if (!m_strDefExt.IsEmpty() && ExtensionOf(NameOf(first)).CompareNoCase(m_strDefExt) != 0)
        m_ofn.Flags |= OFN_EXTENSIONDIFFERENT;
    return IDOK;
}

// After a successful DoModal this is the first chosen path, even when it did not fit the caller's
// buffer. Before that it is whatever the buffer holds, such as the suggested name.
CString CFileDialog::GetPathName() const
{
    if (!m_paths.empty())
        return m_paths.front();
    return m_ofn.lpstrFile ? CString(m_ofn.lpstrFile) : CString();
}

CString CFileDialog::GetFileName() const
{
    return NameOf(GetPathName());
}
CString CFileDialog::GetFileExt() const
{
    return ExtensionOf(GetFileName());
}

CString CFileDialog::GetFileTitle() const
{
    const CString name = GetFileName();
    const CString ext = ExtensionOf(name);
    // The further 1 takes off the dot: "b.txt" keeps 5 - 3 - 1 = 1 character. A name such as "b."
    // has an empty extension and stays whole.
    return ext.IsEmpty() ? name : name.Left(name.GetLength() - ext.GetLength() - 1);
}

CString CFileDialog::GetFolderPath() const
{
    // A picked folder is itself the answer; for a file it is the part before the name.
    return m_bPickFolders ? GetPathName() : FolderOf(GetPathName());
}

POSITION CFileDialog::GetStartPosition() const
{
    // A position is the index plus 1 in the guise of a pointer, so that the first path does not
    // look like the null that means "no more".
    return m_paths.empty() ? nullptr : reinterpret_cast<POSITION>(uintptr_t(1));
}

CString CFileDialog::GetNextPathName(POSITION& pos) const
{
    // A null position wraps round to the largest size_t here; the test below catches it before the
    // index is used.
    const size_t index = size_t(reinterpret_cast<uintptr_t>(pos)) - 1;
    if (!pos || index >= m_paths.size()) {
        pos = nullptr;
        return CString();
    }
    // With two paths, position 1 returns the first and becomes 2, then 2 returns the second and
    // becomes null, which ends the caller's loop.
    pos = index + 1 < m_paths.size() ? reinterpret_cast<POSITION>(uintptr_t(index + 2)) : nullptr;
    return m_paths[index];
}

// ---- Folder picker ----------------------------------------------------------------------------

CFolderPickerDialog::CFolderPickerDialog(LPCTSTR lpszFolder, DWORD dwFlags, CWnd* pParentWnd, DWORD, BOOL)
    : CFileDialog(TRUE, nullptr, nullptr, dwFlags | OFN_PATHMUSTEXIST, nullptr, pParentWnd)
{
    // Makes GetFolderPath return the picked path itself instead of its parent.
    m_bPickFolders = TRUE;
    if (lpszFolder)
        CopyWhole(m_szFileName, sizeof m_szFileName, CString(lpszFolder));
}

// Stands in for the file dialog's DoModal and does not call it. Of the hooks, OnFileNameOK is the
// one used here; as there, it sees the choice in m_paths and may send the user back.
INT_PTR CFolderPickerDialog::DoModal()
{
    DialogHolder<QFileDialog> holder(
        new QFileDialog(dialogOwner(m_ofn.hwndOwner ? CWnd::FromHandle(m_ofn.hwndOwner) : m_pParentWnd)));
    QFileDialog& dlg = *holder;
    ChooseNative(dlg);
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly, true);
    dlg.setWindowTitle(m_ofn.lpstrTitle && *m_ofn.lpstrTitle ? Q(m_ofn.lpstrTitle) : QStringLiteral("Select Folder"));
    // The folder in the structure comes before the one given to the constructor.
    CString start =
        m_ofn.lpstrInitialDir && *m_ofn.lpstrInitialDir ? CString(m_ofn.lpstrInitialDir) : CString(m_szFileName);
    if (!start.IsEmpty() && IsFolder(start))
        dlg.setDirectory(Q(start));
    FileDialogDriver driver(dlg, CDialogDriver::Folder);
    for (;;) {
        if (execDialog(&dlg, driver) != QDialog::Accepted)
            return IDCANCEL;
        const QStringList chosen = dlg.selectedFiles();
        if (chosen.isEmpty())
            continue;
        const CString folder = PathOnDisk(chosen.front());
        // The dialog may return a typed name, or a folder removed in the meantime, so the path is
        // checked on disk before it is accepted.
        if (!IsFolder(folder)) {
            Warn(folder + "\nPath does not exist.\nCheck the path and try again.");
            continue;
        }
        m_paths = {folder};
        if (OnFileNameOK()) {
            m_paths.clear();
            continue;
        }
        // A folder too long for the buffer leaves it empty; GetPathName still has the whole path.
        CopyWhole(m_ofn.lpstrFile, m_ofn.nMaxFile, folder);
        return IDOK;
    }
}

// ---- Colours ----------------------------------------------------------------------------------

namespace {

// A COLORREF keeps red in its lowest byte, so the parts are taken out one by one: 0x0000FF becomes
// red 255, green 0, blue 0.
QColor ToQ(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}
COLORREF FromQ(const QColor& c)
{
    // A COLORREF has no place for transparency, so the colour's alpha is lost.
    return RGB(c.red(), c.green(), c.blue());
}

class ColorDialogDriver : public CDialogDriver {
public:
    explicit ColorDialogDriver(QColorDialog& dlg) : m_dlg(dlg) {}
    Kind GetKind() const override { return Color; }
    CString GetTitle() const override { return C(m_dlg.windowTitle()); }
    BOOL Click(int nID) override { return ClickOkOrCancel(m_dlg, nID); }
    COLORREF GetColor() const override { return FromQ(m_dlg.currentColor()); }
    void SetColor(COLORREF c) override { m_dlg.setCurrentColor(ToQ(c)); }
    // Qt keeps the custom colours for the program and not for one dialog, hence the static calls.
    // A slot outside 0 to 15 reads as black, and writing to it does nothing.
    COLORREF GetCustomColor(int i) const override { return i >= 0 && i < 16 ? FromQ(QColorDialog::customColor(i)) : 0; }
    void SetCustomColor(int i, COLORREF c) override
    {
        if (i >= 0 && i < 16)
            QColorDialog::setCustomColor(i, ToQ(c));
    }

private:
    QColorDialog& m_dlg;
};

}  // namespace

COLORREF* CColorDialog::GetSavedCustomColors()
{
    // One table for the whole program: each CColorDialog points to it unless the caller sets
    // lpCustColors, so custom colours carry over from one dialog to the next. The slots start out
    // white.
    static COLORREF colours[16] = {
        0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
        0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
    };
    return colours;
}

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd)
{
    std::memset(&m_cc, 0, sizeof m_cc);
    m_cc.lStructSize = sizeof m_cc;
    m_cc.lpCustColors = GetSavedCustomColors();
    m_cc.Flags = dwFlags;
    // Keeps the three colour bytes and drops the top one, which is not part of the colour.
    m_cc.rgbResult = clrInit & 0xFFFFFF;
    // Black needs no flag, as DoModal starts from black when the flag is missing.
    if (clrInit != 0)
        m_cc.Flags |= CC_RGBINIT;
}

INT_PTR CColorDialog::DoModal()
{
    DialogHolder<QColorDialog> holder(
        new QColorDialog(dialogOwner(m_cc.hwndOwner ? CWnd::FromHandle(m_cc.hwndOwner) : m_pParentWnd)));
    QColorDialog& dlg = *holder;
    dlg.setOption(QColorDialog::DontUseNativeDialog, DriverHookInstalled());
    dlg.setWindowTitle(QStringLiteral("Color"));
    // Qt's slots may hold the colours of another dialog with its own table, so this dialog's 16
    // are loaded before it is shown.
    if (m_cc.lpCustColors)
        for (int i = 0; i < 16; ++i)
            QColorDialog::setCustomColor(i, ToQ(m_cc.lpCustColors[i]));
    dlg.setCurrentColor(ToQ((m_cc.Flags & CC_RGBINIT) ? m_cc.rgbResult : 0));
    ColorDialogDriver driver(dlg);
    // The result is kept in a variable so that the custom colours can be read back before a cancel
    // returns.
    const bool ok = execDialog(&dlg, driver) == QDialog::Accepted;
    // The user made the custom colours in the dialog: they are kept either way.
    if (m_cc.lpCustColors)
        for (int i = 0; i < 16; ++i)
            m_cc.lpCustColors[i] = FromQ(QColorDialog::customColor(i));
    if (!ok)
        return IDCANCEL;
    // The current colour stands in when Qt reports no valid selected one.
    m_cc.rgbResult = FromQ(dlg.selectedColor().isValid() ? dlg.selectedColor() : dlg.currentColor());
    return IDOK;
}

// ---- Fonts ------------------------------------------------------------------------------------

namespace {

int ScreenPpi()
{
    // Callers divide by this, so it is kept at 1 or more.
    return std::max(1, pvgdi::ScreenPPI());
}

QFont QFontOf(const LOGFONT& lf)
{
    QFont font;
    // Serves just to turn the LOGFONT into a QFont; when it cannot be made, font stays Qt's
    // default. At 96 pixels an inch, a font of 16 pixels becomes 16 * 72 / 96 = 12 points below. A
    // height of 0 names no size, so 10 points are used if the font has no pixel size.
    CFont made;
    if (made.CreateFontIndirect(&lf))
        pvgdi::FontToQFont(static_cast<HFONT>(made), &font);
    // The dialog offers point sizes; LOGFONT heights are pixels at the screen's resolution.
    if (font.pixelSize() > 0)
        font.setPointSizeF(font.pixelSize() * 72.0 / ScreenPpi());
    else if (lf.lfHeight == 0)
        font.setPointSize(10);
    return font;
}

// The LOGFONT of a chosen font; fields the dialog does not choose come from base.
LOGFONT LogFontOf(const QFont& font, const LOGFONT& base, int* pTenthsOfPoint)
{
    LOGFONT lf = base;
    // A QFont set in pixels reports a point size of -1, so its size is worked out from the pixels.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / ScreenPpi();
    // A negative height asks for the height of the characters rather than of the whole cell. At 96
    // pixels an inch, 12 points give -(12 * 96 / 72) = -16.
    lf.lfHeight = -LONG(std::lround(points * ScreenPpi() / 72.0));
    // Zero lets the font choose the width that suits its height; the old width would stretch or
    // squeeze the new face.
    lf.lfWidth = 0;
    lf.lfWeight = LONG(font.weight());
    lf.lfItalic = font.italic() ? 1 : 0;
    lf.lfUnderline = font.underline() ? 1 : 0;
    lf.lfStrikeOut = font.strikeOut() ? 1 : 0;
    // The upper four bits hold the font family and stay as they were; the lower four are replaced
    // with the pitch.
    lf.lfPitchAndFamily = BYTE((lf.lfPitchAndFamily & 0xF0) | (font.fixedPitch() ? FIXED_PITCH : VARIABLE_PITCH));
    CopyCut(lf.lfFaceName, LF_FACESIZE, font.family());
    // Tenths of a point: 10.5 points are stored as 105.
    if (pTenthsOfPoint)
        *pTenthsOfPoint = int(std::lround(points * 10));
    return lf;
}

class FontDialogDriver : public CDialogDriver {
public:
    // base is copied and fills in the LOGFONT fields that a QFont does not give when GetFont is
    // called.
    FontDialogDriver(QFontDialog& dlg, const LOGFONT& base) : m_dlg(dlg), m_base(base) {}
    Kind GetKind() const override { return Font; }
    CString GetTitle() const override { return C(m_dlg.windowTitle()); }
    BOOL Click(int nID) override { return ClickOkOrCancel(m_dlg, nID); }
    void GetFont(LOGFONT& lf) const override { lf = LogFontOf(m_dlg.currentFont(), m_base, nullptr); }
    void SetFont(const LOGFONT& lf) override { m_dlg.setCurrentFont(QFontOf(lf)); }

private:
    QFontDialog& m_dlg;
    LOGFONT m_base;
};

}  // namespace

CFontDialog::CFontDialog(LOGFONT* lplfInitial, DWORD dwFlags, CDC* pdcPrinter, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd)
{
    std::memset(&m_cf, 0, sizeof m_cf);
    std::memset(&m_lf, 0, sizeof m_lf);
    m_cf.lStructSize = sizeof m_cf;
    m_cf.Flags = dwFlags;
    m_cf.lpLogFont = &m_lf;
    m_cf.hDC = pdcPrinter ? pdcPrinter->GetSafeHdc() : nullptr;
    // The caller's LOGFONT is both the starting font and the place for the result, so it must stay
    // alive until DoModal returns. Without one, lpLogFont points at this object's own m_lf.
    if (lplfInitial) {
        m_cf.lpLogFont = lplfInitial;
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
        m_lf = *lplfInitial;
    }
}

CString CFontDialog::GetFaceName() const
{
    // A name that fills the whole field has no closing zero, so it is copied into a buffer one
    // byte longer and ended there.
    char face[LF_FACESIZE + 1];
    std::memcpy(face, m_lf.lfFaceName, LF_FACESIZE);
    face[LF_FACESIZE] = 0;
    return CString(face);
}

INT_PTR CFontDialog::DoModal()
{
    // The caller may have changed the structure after the constructor ran, so its LOGFONT is read
    // again here when the flag says that it holds the starting font.
    LOGFONT initial = m_lf;
    if (m_cf.lpLogFont && (m_cf.Flags & CF_INITTOLOGFONTSTRUCT))
        initial = *m_cf.lpLogFont;
    // Makes sure that the face name ends inside its field before it is used as a string.
    initial.lfFaceName[LF_FACESIZE - 1] = 0;
    DialogHolder<QFontDialog> holder(
        new QFontDialog(dialogOwner(m_cf.hwndOwner ? CWnd::FromHandle(m_cf.hwndOwner) : m_pParentWnd)));
    QFontDialog& dlg = *holder;
    dlg.setOption(QFontDialog::DontUseNativeDialog, DriverHookInstalled());
    if (m_cf.Flags & CF_FIXEDPITCHONLY)
        dlg.setOption(QFontDialog::MonospacedFonts, true);
    if (m_cf.Flags & (CF_SCALABLEONLY | CF_TTONLY))
        dlg.setOption(QFontDialog::ScalableFonts, true);
    dlg.setWindowTitle(QStringLiteral("Font"));
    // Without the flag the dialog starts with Qt's own choice, though initial still supplies the
    // fields that the dialog does not set.
    if (m_cf.Flags & CF_INITTOLOGFONTSTRUCT)
        dlg.setCurrentFont(QFontOf(initial));
    FontDialogDriver driver(dlg, initial);
    if (execDialog(&dlg, driver) != QDialog::Accepted)
        return IDCANCEL;
    QFont chosen = dlg.selectedFont();
    // The limits are used when both make sense; std::clamp requires that the lower one is not
    // above the upper. With limits of 8 and 72, a choice of 100 points becomes 72.
    if ((m_cf.Flags & CF_LIMITSIZE) && m_cf.nSizeMax >= m_cf.nSizeMin && m_cf.nSizeMin > 0)
        chosen.setPointSizeF(std::clamp(chosen.pointSizeF(), double(m_cf.nSizeMin), double(m_cf.nSizeMax)));
    m_lf = LogFontOf(chosen, initial, &m_cf.iPointSize);
    // Skipped when lpLogFont already points at m_lf, which has just been written.
    if (m_cf.lpLogFont && m_cf.lpLogFont != &m_lf)
        *m_cf.lpLogFont = m_lf;
    return IDOK;
}

// ---- Printing ---------------------------------------------------------------------------------

namespace {

bool IsPdfDevice(const CString& device)
{
    return device == PdfPrinterName();
}

// The printer's papers: ids and sizes in tenths of a millimetre.
struct PaperTable {
    // The two lists run side by side: sizes[i] belongs to ids[i].
    std::vector<WORD> ids;
    std::vector<POINT> sizes;
};

PaperTable PapersOf(const CString& device)
{
    PaperTable t;
    const int n = DeviceCapabilities(device, nullptr, DC_PAPERS, nullptr, nullptr);
    // The sizes are written for as many papers as the printer reports, so both counts must agree
    // before one number sizes both buffers. A failure, or a count above 4096, gives an empty
    // table, which callers treat as "no papers known".
    if (n <= 0 || n > 4096 || DeviceCapabilities(device, nullptr, DC_PAPERSIZE, nullptr, nullptr) != n)
        return t;
    t.ids.resize(size_t(n));
    t.sizes.resize(size_t(n));
    DeviceCapabilities(device, nullptr, DC_PAPERS, reinterpret_cast<LPTSTR>(t.ids.data()), nullptr);
    DeviceCapabilities(device, nullptr, DC_PAPERSIZE, reinterpret_cast<LPTSTR>(t.sizes.data()), nullptr);
    return t;
}

QPageSize PageSizeOf(const CString& device, const DEVMODE& dm)
{
    // The printer's own table is asked first, since it holds the size for the id: 2100 by 2970
    // tenths become 210 by 297 mm. FuzzyMatch lets Qt recognise a standard size despite small
    // differences.
    if (dm.dmPaperSize < DMPAPER_USER) {
        const PaperTable t = PapersOf(device);
        for (size_t i = 0; i < t.ids.size(); ++i)
            if (t.ids[i] == WORD(dm.dmPaperSize))
                return QPageSize(QSizeF(t.sizes[i].x / 10.0, t.sizes[i].y / 10.0), QPageSize::Millimeter, QString(),
                                 QPageSize::FuzzyMatch);
    }
    // Reached for custom paper and for an id the printer does not list. The width and length in
    // the settings decide then, and A4 is used when they are missing too.
    if (dm.dmPaperWidth > 0 && dm.dmPaperLength > 0)
        return QPageSize(QSizeF(dm.dmPaperWidth / 10.0, dm.dmPaperLength / 10.0), QPageSize::Millimeter, QString(),
                         QPageSize::FuzzyMatch);
    return QPageSize(QPageSize::A4);
}

// A printer for the device with the settings (checked first; unusable ones are ignored).
std::unique_ptr<QPrinter> PrinterFor(const CString& device, const DEVMODE* dm)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The device is chosen first, because the settings that follow are applied to its print
    // engine. An empty name leaves Qt's default printer.
    if (IsPdfDevice(device))
        printer->setOutputFormat(QPrinter::PdfFormat);
    else if (!device.IsEmpty())
        printer->setPrinterName(Q(device));
    if (dm && ValidateDevMode(dm, sizeof *dm)) {
        printer->setPageSize(PageSizeOf(device, *dm));
        printer->setPageOrientation(dm->dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                            : QPageLayout::Portrait);
        printer->setCopyCount(dm->dmCopies);
        printer->setCollateCopies(dm->dmCollate == DMCOLLATE_TRUE);
        printer->setColorMode(dm->dmColor == DMCOLOR_COLOR ? QPrinter::Color : QPrinter::GrayScale);
        // Vertical duplex turns the sheet on its long side and horizontal on its short side.
        printer->setDuplex(dm->dmDuplex == DMDUP_VERTICAL     ? QPrinter::DuplexLongSide
                           : dm->dmDuplex == DMDUP_HORIZONTAL ? QPrinter::DuplexShortSide
                                                              : QPrinter::DuplexNone);
    }
    return printer;
}

// The device the printer prints on, as CreateDC names it.
CString DeviceOf(const QPrinter& printer, const CString& before)
{
    // The user can switch to a PDF file inside the print dialog, so the output format is tested
    // before the printer's name.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return CString(PdfPrinterName());
    const CString name = C(printer.printerName());
    return name.IsEmpty() ? before : name;
}

// Settings from what the dialog chose; the fields it does not show keep their values
// (those of the printer's defaults when the device changed).
DEVMODE DevModeOf(const QPrinter& printer, const CString& device, const DEVMODE* before)
{
    DEVMODE dm{};
    // The old settings are carried over for the same device only, as driver-specific values mean
    // nothing to another printer.
    if (before && ValidateDevMode(before, sizeof *before) && CString(before->dmDeviceName) == device)
        dm = *before;
    else
        CreateDefaultDevMode(device, &dm);
    const QPageLayout layout = printer.pageLayout();
    const QSizeF mm = layout.pageSize().size(QPageSize::Millimeter);
    // pageSize gives the sheet without regard to orientation, so landscape A4 is still 2100 by
    // 2970 here; dmOrientation carries the turn.
    const POINT tenths{LONG(std::lround(mm.width() * 10)), LONG(std::lround(mm.height() * 10))};
    // Stays custom unless a listed paper matches; the loop stops at the first match.
    short paper = DMPAPER_USER;
    const PaperTable t = PapersOf(device);
    // A difference of up to 0.2 mm is allowed for rounding: a sheet of 215.9 mm gives 2159 and
    // still matches an entry of 2160.
    for (size_t i = 0; i < t.ids.size() && paper == DMPAPER_USER; ++i)
        if (std::abs(t.sizes[i].x - tenths.x) <= 2 && std::abs(t.sizes[i].y - tenths.y) <= 2)
            paper = short(t.ids[i]);
    dm.dmPaperSize = paper;
    // Held between 1 mm and 3 m, which also fits the 16-bit field.
    dm.dmPaperWidth = short(std::clamp<LONG>(tenths.x, 10, 30000));
    dm.dmPaperLength = short(std::clamp<LONG>(tenths.y, 10, 30000));
    dm.dmOrientation = layout.orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    dm.dmCopies = short(std::clamp(printer.copyCount(), 1, 999));
    dm.dmCollate = printer.collateCopies() ? DMCOLLATE_TRUE : DMCOLLATE_FALSE;
    dm.dmColor = printer.colorMode() == QPrinter::Color ? DMCOLOR_COLOR : DMCOLOR_MONOCHROME;
    dm.dmDuplex = printer.duplex() == QPrinter::DuplexLongSide    ? DMDUP_VERTICAL
                  : printer.duplex() == QPrinter::DuplexShortSide ? DMDUP_HORIZONTAL
                                                                  : DMDUP_SIMPLEX;
    // dmFields tells the reader which members are set, so each one written above is marked.
    dm.dmFields |=
        DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH | DM_ORIENTATION | DM_COPIES | DM_COLLATE | DM_COLOR | DM_DUPLEX;
    CopyCut(dm.dmFormName, sizeof dm.dmFormName, layout.pageSize().name());
    return dm;
}

// The default printer, else the program's PDF printer.
CString DefaultDevice()
{
    PrinterEntry entry;
    return GetDefaultPrinterEntry(entry) ? entry.name : CString(PdfPrinterName());
}

class PrintDialogDriver : public CDialogDriver {
public:
    // The dialog and its printer are both kept by reference and must outlive the driver.
    PrintDialogDriver(QDialog& dlg, QPrinter& printer, Kind kind) : m_dlg(dlg), m_printer(printer), m_kind(kind) {}
    Kind GetKind() const override { return m_kind; }
    CString GetTitle() const override { return C(m_dlg.windowTitle()); }
    BOOL Click(int nID) override { return ClickOkOrCancel(m_dlg, nID); }
    CString GetPrinterName() const override { return DeviceOf(m_printer, CString()); }
    int GetCopies() const override
    {
        // Null when the driver serves a dialog that is not a QPrintDialog; the printer is then
        // asked directly.
        auto* print = qobject_cast<QPrintDialog*>(&m_dlg);
        return print ? print->printer()->copyCount() : m_printer.copyCount();
    }
    short GetOrientation() const override
    {
        return m_printer.pageLayout().orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    }
    // What the user would set in the dialog; the toolkit's dialogs take these over when
    // they are accepted.
    void SetCopies(int n) override
    {
        if (auto* spin = m_dlg.findChild<QSpinBox*>(QStringLiteral("copies")))
            spin->setValue(n);
        m_printer.setCopyCount(n);
    }
    void SetPageRange(int from, int to) override
    {
        if (auto* print = qobject_cast<QPrintDialog*>(&m_dlg)) {
            // A first page of 0 or less stands for all pages.
            print->setPrintRange(from > 0 ? QAbstractPrintDialog::PageRange : QAbstractPrintDialog::AllPages);
            print->setFromTo(from, to);
        }
    }
    void SetOrientation(short orientation) override
    {
        const QString name =
            orientation == DMORIENT_LANDSCAPE ? QStringLiteral("landscape") : QStringLiteral("portrait");
        if (auto* button = m_dlg.findChild<QRadioButton*>(name))
            button->setChecked(true);
        m_printer.setPageOrientation(orientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                       : QPageLayout::Portrait);
    }

private:
    QDialog& m_dlg;
    QPrinter& m_printer;
    Kind m_kind;
};

}  // namespace

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_bPrintSetupOnly(bPrintSetupOnly)
{
    std::memset(&m_pd, 0, sizeof m_pd);
    m_pd.lStructSize = sizeof m_pd;
    m_pd.Flags = dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : 0);
    m_pd.nFromPage = 1;
    // The widest range the 16-bit fields can hold, for a caller that does not know its page count.
    m_pd.nToPage = 0xFFFF;
    m_pd.nMinPage = 1;
    m_pd.nMaxPage = 0xFFFF;
    m_pd.nCopies = 1;
}

// Takes the device's default settings and lays the given ones over them. The members change after
// the defaults have been obtained, so FALSE leaves the printer chosen before.
BOOL CPrintDialog::SetPrinter(LPCTSTR lpszDevice, const DEVMODE* pDevMode)
{
    DEVMODE dm;
    if (!lpszDevice || !CreateDefaultDevMode(lpszDevice, &dm))
        return FALSE;
    // Unusable settings are passed over, and the printer is still set with its defaults.
    if (pDevMode && ValidateDevMode(pDevMode, sizeof *pDevMode))
        DocumentProperties(nullptr, nullptr, lpszDevice, &dm, pDevMode, DM_OUT_BUFFER | DM_IN_BUFFER);
    m_strDevice = lpszDevice;
    m_devMode = dm;
    m_bHaveDevice = TRUE;
    m_strDriver.Empty();
    // The values for a printer that is not in the list below; a listed one brings its own driver
    // and port.
    m_strPort = IsPdfDevice(m_strDevice) ? "FILE:" : "";
    for (const PrinterEntry& e : EnumPrinterList())
        if (e.name == m_strDevice) {
            m_strDriver = e.driver;
            m_strPort = e.port;
        }
    return TRUE;
}

BOOL CPrintDialog::GetDefaults()
{
    PrinterEntry entry;
    if (!GetDefaultPrinterEntry(entry))
        return FALSE;
    return SetPrinter(entry.name);
}

int CPrintDialog::GetCopies() const
{
    // Copies and collation are kept in two places, the settings and the structure; this flag says
    // which of them counts. Without a printer there are no settings to read.
    if ((m_pd.Flags & PD_USEDEVMODECOPIES) && m_bHaveDevice)
        return m_devMode.dmCopies;
    return m_pd.nCopies;
}

BOOL CPrintDialog::GetPrintCollate() const
{
    if ((m_pd.Flags & PD_USEDEVMODECOPIES) && m_bHaveDevice)
        return m_devMode.dmCollate == DMCOLLATE_TRUE;
    return (m_pd.Flags & PD_COLLATE) != 0;
}

HDC CPrintDialog::CreatePrinterDC()
{
    if (!m_bHaveDevice)
        return nullptr;
    // The context is both returned and left in m_pd.hDC, where callers of DoModal with PD_RETURNDC
    // find it.
    m_pd.hDC = ::CreateDC(nullptr, m_strDevice, nullptr, &m_devMode);
    return m_pd.hDC;
}

INT_PTR CPrintDialog::DoModal()
{
    // The caller wants the default printer without a dialog; with no default printer this ends
    // like a cancel.
    if (m_pd.Flags & PD_RETURNDEFAULT) {
        if (!GetDefaults())
            return IDCANCEL;
    } else {
        // A printer set earlier, by SetPrinter or a previous DoModal, is kept as the starting
        // choice.
        if (!m_bHaveDevice && !SetPrinter(DefaultDevice()))
            return IDCANCEL;
        // Declared before the holder so that it is destroyed after the dialog, which works on it
        // through a plain pointer.
        std::unique_ptr<QPrinter> printer = PrinterFor(m_strDevice, &m_devMode);
        // PrinterFor has set the copies from the settings; without the flag the structure's number
        // replaces it, with 0 raised to 1.
        if (!(m_pd.Flags & PD_USEDEVMODECOPIES))
            printer->setCopyCount(std::max<int>(1, m_pd.nCopies));
        DialogHolder<QPrintDialog> holder(new QPrintDialog(
            printer.get(), dialogOwner(m_pd.hwndOwner ? CWnd::FromHandle(m_pd.hwndOwner) : m_pParentWnd)));
        QPrintDialog& dlg = *holder;
        dlg.setWindowTitle(m_bPrintSetupOnly ? QStringLiteral("Print Setup") : QStringLiteral("Print"));
        QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintShowPageSize;
        // A set-up dialog offers the paper size alone, as nothing is printed from it.
        if (!m_bPrintSetupOnly) {
            options |= QAbstractPrintDialog::PrintCollateCopies;
            if (!(m_pd.Flags & PD_NOSELECTION))
                options |= QAbstractPrintDialog::PrintSelection;
            if (!(m_pd.Flags & PD_NOPAGENUMS))
                options |= QAbstractPrintDialog::PrintPageRange;
            // Asking for the current page to be preselected also offers the choice, even when
            // PD_NOCURRENTPAGE is set.
            if ((m_pd.Flags & PD_CURRENTPAGE) || !(m_pd.Flags & PD_NOCURRENTPAGE))
                options |= QAbstractPrintDialog::PrintCurrentPage;
            if (!(m_pd.Flags & (PD_DISABLEPRINTTOFILE | PD_HIDEPRINTTOFILE)))
                options |= QAbstractPrintDialog::PrintToFile;
        }
        dlg.setOptions(options);
        // A reversed range is not passed on, which leaves Qt's own limits in place.
        if (m_pd.nMinPage <= m_pd.nMaxPage)
            dlg.setMinMax(m_pd.nMinPage, m_pd.nMaxPage);
        if (m_pd.Flags & PD_PAGENUMS) {
            dlg.setPrintRange(QAbstractPrintDialog::PageRange);
            dlg.setFromTo(m_pd.nFromPage, m_pd.nToPage);
        } else if (m_pd.Flags & PD_SELECTION) {
            dlg.setPrintRange(QAbstractPrintDialog::Selection);
        }
        PrintDialogDriver driver(dlg, *printer, CDialogDriver::Print);
        if (execDialog(&dlg, driver) != QDialog::Accepted)
            return IDCANCEL;

        // The user may have switched printers, so the device is read back first and the settings
        // are then built for that one.
        const CString device = DeviceOf(*printer, m_strDevice);
        const DEVMODE dm = DevModeOf(*printer, device, &m_devMode);
        if (!SetPrinter(device, &dm))
            return IDCANCEL;
        // Cleared before the answer is written. No range flag at all means every page, which is
        // what the default case leaves.
        m_pd.Flags &= ~(PD_PAGENUMS | PD_SELECTION | PD_CURRENTPAGE | PD_COLLATE);
        switch (dlg.printRange()) {
        case QAbstractPrintDialog::PageRange:
            m_pd.Flags |= PD_PAGENUMS;
            // Held within the 16 bits of the field, so that a large number does not wrap round.
            m_pd.nFromPage = WORD(std::clamp(dlg.fromPage(), 0, 0xFFFF));
            m_pd.nToPage = WORD(std::clamp(dlg.toPage(), 0, 0xFFFF));
            break;
        case QAbstractPrintDialog::Selection:
            m_pd.Flags |= PD_SELECTION;
            break;
        case QAbstractPrintDialog::CurrentPage:
            m_pd.Flags |= PD_CURRENTPAGE;
            break;
        default:
            break;
        }
        if (printer->collateCopies())
            m_pd.Flags |= PD_COLLATE;
        // The same limits as in DevModeOf, so that the structure and the settings agree on the
        // number.
        m_pd.nCopies = WORD(std::clamp(printer->copyCount(), 1, 999));
    }
    // Also done after PD_RETURNDEFAULT, since a caller can ask for the default printer's context
    // without a dialog.
    if (m_pd.Flags & (PD_RETURNDC | PD_RETURNIC))
        CreatePrinterDC();
    return IDOK;
}

// ---- Page set-up ------------------------------------------------------------------------------
//
// The toolkit's page set-up dialog only serves the print system's own printers, not the
// program's PDF printer, so paper, orientation and margins are chosen in a small dialog of
// our own that works alike for every printer.

namespace {

class PageSetupForm : public QDialog {
public:
    // margins may be null, and then the form has no margin fields. dm is only read here; apply
    // writes the choice back.
    PageSetupForm(QWidget* owner, const QString& title, const CString& device, const DEVMODE& dm,
                  const QMarginsF* margins)
        : QDialog(owner)
    {
        setWindowTitle(title);
        auto* form = new QFormLayout;
        m_paper = new QComboBox(this);
        m_paper->setObjectName(QStringLiteral("paper"));
        const PaperTable t = PapersOf(device);
        const int n = int(t.ids.size());
        // Room for n names of 64 bytes each. A name that fills its 64 bytes has no closing zero,
        // so strnlen bounds the read below. With three papers that makes 193 bytes.
        std::vector<char> names(size_t(std::max(n, 0)) * 64 + 1, 0);
        if (n > 0)
            DeviceCapabilities(device, nullptr, DC_PAPERNAMES, names.data(), nullptr);
        for (int i = 0; i < n; ++i) {
            const char* name = names.data() + size_t(i) * 64;
            m_paper->addItem(QString::fromUtf8(name, qsizetype(strnlen(name, 64))));
            // Added together with the item, so that the combo box index also finds the paper in
            // m_papers.
            m_papers.push_back({t.ids[size_t(i)], t.sizes[size_t(i)]});
            if (t.ids[size_t(i)] == WORD(dm.dmPaperSize))
                m_paper->setCurrentIndex(i);
        }
        // A combo box selects its first item by itself, so the index is below 0 when the printer
        // lists no papers at all. The size in the settings is then offered as an entry of its own,
        // as it is for custom paper.
        if (dm.dmPaperSize >= DMPAPER_USER || m_paper->currentIndex() < 0) {
            m_paper->addItem(
                QStringLiteral("Custom (%1 x %2 mm)").arg(dm.dmPaperWidth / 10.0).arg(dm.dmPaperLength / 10.0));
            m_papers.push_back({WORD(DMPAPER_USER), POINT{dm.dmPaperWidth, dm.dmPaperLength}});
            m_paper->setCurrentIndex(m_paper->count() - 1);
        }
        form->addRow(QStringLiteral("&Size:"), m_paper);
        m_portrait = new QRadioButton(QStringLiteral("&Portrait"), this);
        m_portrait->setObjectName(QStringLiteral("portrait"));
        m_landscape = new QRadioButton(QStringLiteral("&Landscape"), this);
        m_landscape->setObjectName(QStringLiteral("landscape"));
        (dm.dmOrientation == DMORIENT_LANDSCAPE ? m_landscape : m_portrait)->setChecked(true);
        auto* orientation = new QHBoxLayout;
        orientation->addWidget(m_portrait);
        orientation->addWidget(m_landscape);
        form->addRow(QStringLiteral("Orientation:"), orientation);
        if (margins) {
            const double values[4] = {margins->left(), margins->top(), margins->right(), margins->bottom()};
            const char* labels[4] = {"L&eft (mm):", "&Top (mm):", "&Right (mm):", "&Bottom (mm):"};
            const char* names4[4] = {"left", "top", "right", "bottom"};
            for (int i = 0; i < 4; ++i) {
                m_margins[i] = new QDoubleSpinBox(this);
                m_margins[i]->setObjectName(QString::fromLatin1(names4[i]));
                // Range and decimals come before the value, because the spin box fits a value to
                // them as it is set: its default top of 99.99 would cut a margin of 150.
                m_margins[i]->setRange(0, 500);
                m_margins[i]->setDecimals(1);
                m_margins[i]->setValue(values[i]);
                form->addRow(QString::fromLatin1(labels[i]), m_margins[i]);
            }
        }
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(form);
        layout->addWidget(buttons);
    }

    short orientation() const { return m_landscape->isChecked() ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT; }
    // Checking one radio button clears the other, as both share a parent.
    void setOrientation(short o) { (o == DMORIENT_LANDSCAPE ? m_landscape : m_portrait)->setChecked(true); }

    // The settings with the choice written in.
    void apply(DEVMODE& dm, QMarginsF* margins) const
    {
        // Changes just the fields this form shows, so copies, colour and duplex pass through
        // untouched.
        const int i = m_paper->currentIndex();
        // Without a usable selection the paper fields stay as they were.
        if (i >= 0 && size_t(i) < m_papers.size()) {
            const Paper& p = m_papers[size_t(i)];
            dm.dmPaperSize = short(p.id);
            dm.dmPaperWidth = short(std::clamp<LONG>(p.size.x, 10, 30000));
            dm.dmPaperLength = short(std::clamp<LONG>(p.size.y, 10, 30000));
            CopyCut(dm.dmFormName, sizeof dm.dmFormName, m_paper->itemText(i));
        }
        dm.dmOrientation = orientation();
        dm.dmFields |= DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH | DM_ORIENTATION;
        // The pointers are null when the form was built without margins; the caller's values are
        // then left alone.
        if (margins && m_margins[0])
            *margins =
                QMarginsF(m_margins[0]->value(), m_margins[1]->value(), m_margins[2]->value(), m_margins[3]->value());
    }

private:
    struct Paper {
        WORD id;
        POINT size;
    };
    QComboBox* m_paper;
    QRadioButton* m_portrait;
    QRadioButton* m_landscape;
    QDoubleSpinBox* m_margins[4] = {};
    // In the order of the combo box items, with sizes in tenths of a millimetre.
    std::vector<Paper> m_papers;
};

class PageSetupDriver : public CDialogDriver {
public:
    PageSetupDriver(PageSetupForm& form, const CString& device) : m_form(form), m_device(device) {}
    Kind GetKind() const override { return PageSetup; }
    CString GetTitle() const override { return C(m_form.windowTitle()); }
    BOOL Click(int nID) override { return ClickOkOrCancel(m_form, nID); }
    CString GetPrinterName() const override { return m_device; }
    short GetOrientation() const override { return m_form.orientation(); }
    void SetOrientation(short o) override { m_form.setOrientation(o); }

private:
    PageSetupForm& m_form;
    CString m_device;
};

// Shows the form on the settings (and margins in millimetres, when given); TRUE for OK.
bool RunPageSetup(QWidget* owner, const QString& title, const CString& device, DEVMODE& dm, QMarginsF* margins)
{
    DialogHolder<PageSetupForm> holder(new PageSetupForm(owner, title, device, dm, margins));
    PageSetupForm& form = *holder;
    PageSetupDriver driver(form, device);
    if (execDialog(&form, driver) != QDialog::Accepted)
        return false;
    // Worked on as a copy, so that a cancel or settings that fail validation leave dm as it was.
    DEVMODE edited = dm;
    form.apply(edited, margins);
    if (!ValidateDevMode(&edited, sizeof edited))
        return false;
    dm = edited;
    return true;
}

}  // namespace

CPageSetupDialog::CPageSetupDialog(DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd)
{
    std::memset(&m_psd, 0, sizeof m_psd);
    m_psd.lStructSize = sizeof m_psd;
    m_psd.Flags = dwFlags;
}

BOOL CPageSetupDialog::SetPrinter(LPCTSTR lpszDevice, const DEVMODE* pDevMode)
{
    // As in CPrintDialog, the members change after the defaults have been obtained, so FALSE keeps
    // the earlier printer.
    DEVMODE dm;
    if (!lpszDevice || !CreateDefaultDevMode(lpszDevice, &dm))
        return FALSE;
    if (pDevMode && ValidateDevMode(pDevMode, sizeof *pDevMode))
        DocumentProperties(nullptr, nullptr, lpszDevice, &dm, pDevMode, DM_OUT_BUFFER | DM_IN_BUFFER);
    m_strDevice = lpszDevice;
    m_devMode = dm;
    m_bHaveDevice = TRUE;
    return TRUE;
}

void CPageSetupDialog::GetMargins(LPRECT lpRectMargins, LPRECT lpRectMinMargins) const
{
    // Either pointer may be null when the caller does not want that rectangle. The units are those
    // DoModal worked in.
    if (lpRectMargins)
        *lpRectMargins = m_psd.rtMargin;
    if (lpRectMinMargins)
        *lpRectMinMargins = m_psd.rtMinMargin;
}

HDC CPageSetupDialog::CreatePrinterDC()
{
    // Makes a new context at each call and, unlike CPrintDialog, does not keep it in the
    // structure.
    return m_bHaveDevice ? ::CreateDC(nullptr, m_strDevice, nullptr, &m_devMode) : nullptr;
}

INT_PTR CPageSetupDialog::DoModal()
{
    if (!m_bHaveDevice && !SetPrinter(DefaultDevice()))
        return IDCANCEL;
    // The structure's units: thousandths of an inch or hundredths of a millimetre.
    const bool inches = (m_psd.Flags & PSD_INTHOUSANDTHSOFINCHES) != 0;
    // Units in one millimetre: a margin of 25 mm is stored as 2500 hundredths of a millimetre, or
    // as 25 * 1000 / 25.4 = 984 thousandths of an inch.
    const double unitsPerMm = inches ? 1000.0 / 25.4 : 100.0;
    const RECT& in = m_psd.rtMargin;
    // Without PSD_MARGINS the rectangle is not read, and each margin starts at 25 mm.
    QMarginsF margins = (m_psd.Flags & PSD_MARGINS) ? QMarginsF(in.left / unitsPerMm, in.top / unitsPerMm,
                                                                in.right / unitsPerMm, in.bottom / unitsPerMm)
                                                    : QMarginsF(25, 25, 25, 25);
    // With PSD_RETURNDEFAULT no form is shown, but the paper size and margins below are still
    // filled in.
    if (!(m_psd.Flags & PSD_RETURNDEFAULT)) {
        const bool withMargins = !(m_psd.Flags & PSD_DISABLEMARGINS);
        if (!RunPageSetup(dialogOwner(m_psd.hwndOwner ? CWnd::FromHandle(m_psd.hwndOwner) : m_pParentWnd),
                          QStringLiteral("Page Setup"), m_strDevice, m_devMode, withMargins ? &margins : nullptr))
            return IDCANCEL;
    }
    // Built after the form has run, so that the paper size and the least margins belong to the
    // final settings.
    std::unique_ptr<QPrinter> printer = PrinterFor(m_strDevice, &m_devMode);
    const QPageLayout layout = printer->pageLayout();
    // fullRect takes the orientation into account: landscape A4 gives 297 by 210 mm, stored as
    // 29700 by 21000 in hundredths.
    const QSizeF mm = layout.fullRect(QPageLayout::Millimeter).size();
    auto toUnits = [&](double v) { return LONG(std::lround(v * unitsPerMm)); };
    m_psd.ptPaperSize = POINT{toUnits(mm.width()), toUnits(mm.height())};
    m_psd.rtMargin =
        RECT{toUnits(margins.left()), toUnits(margins.top()), toUnits(margins.right()), toUnits(margins.bottom())};
    const QMarginsF least = layout.minimumMargins();  // in the layout's own units
    // Qt's layouts may count in points, 72 to the inch: 18 points are 18 * 25.4 / 72 = 6.35 mm.
    const double leastScale = layout.units() == QPageLayout::Millimeter ? 1.0 : 25.4 / 72.0;
    m_psd.rtMinMargin = RECT{toUnits(least.left() * leastScale), toUnits(least.top() * leastScale),
                             toUnits(least.right() * leastScale), toUnits(least.bottom() * leastScale)};
    return IDOK;
}

// ---- The printer's settings dialog ------------------------------------------------------------

BOOL AfxEditPrinterSettings(HWND hParent, LPCTSTR lpszDevice, DEVMODE* pDevMode)
{
    // The settings are input as well as output, so they must be valid before the form can show
    // them.
    if (!lpszDevice || !pDevMode || !ValidateDevMode(pDevMode, sizeof *pDevMode))
        return FALSE;
    const CString device(lpszDevice);
    // Null margins leave the margin fields out, as a printer's settings have none. pDevMode
    // changes when the user presses OK and the result passes validation.
    return RunPageSetup(dialogOwner(hParent), Q(device) + QStringLiteral(" Properties"), device, *pDevMode, nullptr)
               ? TRUE
               : FALSE;
}

void AfxInstallPrinterSettingsDialog()
{
    // Handed over as a function pointer, so that the printing code can open this dialog without
    // depending on the dialog classes.
    SetPrinterSettingsDialog(&AfxEditPrinterSettings);
}

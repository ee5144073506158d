/*
 * Decides whether a new-version check is due, fetches the notice and shows it. RunUpdateNotice
 * leads: the prompt setting, the stored date and the address must each allow the fetch, and only a
 * successful fetch moves the date on by the interval. ParseUpdateNotice then splits the text into
 * a message and a link, which are offered one after the other. The stored date, the prompt setting
 * and the replaceable fetcher carry over between calls.
 */
#include "app/frame/UpdateNotice.h"

#include "platform/base/Time.h"
#include "platform/net/HttpClient.h"
#include "platform/window/Shell.h"

#include "foundation/MsgBox.h"
#include "foundation/Preferences.h"
#include "foundation/ProfileExchange.h"
#include "foundation/Terms.h"

#include <cstdio>

namespace {

const char kPromptKey[] = "EnableUpdateInfo";
constexpr int kDaysBetweenChecks = 14;

UpdateNoticeFetcher& Fetcher()
{
    static UpdateNoticeFetcher fetcher;
    return fetcher;
}

// "yyyy/mm/dd" to a moment at noon of that day; FALSE for a text that is no such date.
BOOL ParseNoticeDate(const CString& text, CTime& when)
{
    int y = 0, m = 0, d = 0;
    char tail = 0;
    // The %c matches only when something follows the day, so "2024/03/05x" yields 4 and is
    // refused.
    if (std::sscanf(text, "%d/%d/%d%c", &y, &m, &d, &tail) != 3 || y < 1971 || y > 3000 || m < 1 || m > 12 || d < 1 ||
        d > 31)
        return FALSE;
    // Noon leaves room for an hour's daylight-saving shift when days are added.
    when = CTime(y, m, d, 12, 0, 0);
    return when.GetDay() == d;  // no 31 February
}

CString FormatNoticeDate(const CTime& when)
{
    CString text;
    text.Format("%04d/%02d/%02d", when.GetYear(), when.GetMonth(), when.GetDay());
    return text;
}

BOOL IsWebLink(const CString& link)
{
    CString lower = link;
    lower.MakeLower();
    return lower.Left(7) == "http://" || lower.Left(8) == "https://";
}

}  // namespace

BOOL ParseUpdateNotice(const CStringArray& lines, CString& message, CString& link)
{
    message.Empty();
    link.Empty();
    CStringArray kept;
    // Only the right end of a kept line is trimmed, so an indented "Link:" line counts as message
    // text.
    for (int i = 0; i < lines.GetSize(); ++i)
        if (!CString(lines[i]).Trim().IsEmpty())
            kept.Add(CString(lines[i]).TrimRight());
    if (kept.GetSize() == 0 || kept[0] != UPDATE_NOTICE_MAGIC)
        return FALSE;
    for (int i = 1; i < kept.GetSize(); ++i) {
        const CString& line = kept[i];
        if (line.Left(5).CompareNoCase("Link:") == 0) {
            // Only a web address is opened: the text comes from the network.
            const CString target = line.Mid(5).Trim();
            if (IsWebLink(target))
                link = target;
            // A refused link is dropped here as well and does not end up in the message.
            continue;
        }
        if (!message.IsEmpty())
            message += "\n";
        message += line;
    }
    return TRUE;
}

CString GetUpdateNoticeUrl()
{
    CRegKeyHolder key;
    CString url;
    if (OpenAppRegistryKey(key, "Config", FALSE))
        key.ReadString("UpdateInfoUrl", url);
    return url;
}

UpdateNoticeFetcher SetUpdateNoticeFetcher(UpdateNoticeFetcher fetcher)
{
    // The former fetcher goes back to the caller, who can put it in place again later.
    UpdateNoticeFetcher before = Fetcher();
    Fetcher() = std::move(fetcher);
    return before;
}

void RunUpdateNotice(LPCTSTR today)
{
    if (!GetMessageBoxSetting(kPromptKey))
        return;
    CTime now;
    if (!today || !ParseNoticeDate(today, now))
        now = CTime::GetCurrentTime();
    const CString todayText = FormatNoticeDate(now);
    CTime next;
    if (!ParseNoticeDate(Prefs().m_strCheckUpdateInfo, next)) {
        // The first run only notes the day; the first check comes at the next close.
        Prefs().m_strCheckUpdateInfo = todayText;
        SaveCheckUpdateInfo();
        return;
    }
    // Zero-padded dates with the year first compare correctly as text: "2024/03/05" is below
    // "2024/03/15". On the stored day itself the check is due.
    if (FormatNoticeDate(next) > todayText)
        return;
    const CString url = GetUpdateNoticeUrl();
    if (url.IsEmpty())
        return;
    CStringArray lines;
    const BOOL fetched = Fetcher() ? Fetcher()(url, lines) : DownloadTextLines(url, lines);
    if (!fetched)
        return;  // tried again at the next close
    // Moved on before the text is parsed, so a text that is no notice also waits its turn:
    // 2024/03/01 becomes 2024/03/15.
    Prefs().m_strCheckUpdateInfo = FormatNoticeDate(now + CTimeSpan(kDaysBetweenChecks, 0, 0, 0));
    SaveCheckUpdateInfo();
    CString message, link;
    if (!ParseUpdateNotice(lines, message, link))
        return;
    if (!message.IsEmpty()) {
        const CString caption = ExpandTerms("~AppName~") + " - New Version";
        DispatchMessageBox(message, caption, MB_OK | MB_ICONINFORMATION, 0, 0, 0, kPromptKey);
        PersistMessageBoxSettings(FALSE);
    }
    // The setting is read again because the message just shown may have switched it off.
    if (!link.IsEmpty() && GetMessageBoxSetting(kPromptKey) &&
        DispatchMessageBox(ExpandTerms("Would you like to see more details about the new version of ~AppName~?"),
                           nullptr, MB_YESNO | MB_ICONQUESTION, 0, 0, 0, nullptr) == IDYES)
        AfxShellOpen(link);
}

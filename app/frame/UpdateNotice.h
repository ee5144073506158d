// The new-version notice, looked at when the main window closes: at most once a fortnight the
// program fetches a short text from the maker's server and shows its message, offering the
// link it names. The user switches it off with the message's "don't show again".
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"

#include <functional>

// The notice's first line; a text without it is no notice.
constexpr const char* UPDATE_NOTICE_MAGIC = "DEDIROVERUDIDAZUZA 1";

// The notice's text after the first line: lines "Link: <http or https address>" name the
// link (the last one counts), the other lines make the message. FALSE for a text that is no
// notice (empty lines are dropped first).
BOOL ParseUpdateNotice(const CStringArray& lines, CString& message, CString& link);

// Where the notice is fetched: the settings store's "Config" value "UpdateInfoUrl"; while it
// is empty no notice is fetched.
CString GetUpdateNoticeUrl();

// Fetches the notice's lines; FALSE when the fetch failed. Tests put their own in place.
using UpdateNoticeFetcher = std::function<BOOL(const CString& url, CStringArray& lines)>;
UpdateNoticeFetcher SetUpdateNoticeFetcher(UpdateNoticeFetcher fetcher);

// The whole step for the day given as "yyyy/mm/dd" (the clock's date when empty).
void RunUpdateNotice(LPCTSTR today = nullptr);

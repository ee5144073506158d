/*
 * Builds four lists of date formats once and hands out references to them. Lists combines orders,
 * separators, month and year forms through Numeric, adds some long forms, then runs each format
 * through DisplayForm to get its shown text. A format and its name share an index, so a choice in
 * a name list picks the format at the same place. GetLocaleDateFormat stands apart and derives one
 * format from the regional date order.
 */
#include "foundation/DateFormats.h"

#include "foundation/LocaleSettings.h"

namespace {

enum EOrder { dayFirst, monthFirst, yearFirst };

struct CDateFormatLists {
    CStringArray entry, entryNames, output, outputNames;
};

// How a list shows a format: without the "(" marks, "mon" and "month" for the month names,
// "wkd" and "weekday" for the day names.
CString DisplayForm(const CString& format)
{
    // Takes each run of m or d as a whole: "(dddd, (d( mmmm yyyy" becomes "weekday, d month yyyy".
    // Runs of one or two letters stay as they are.
    CString shown;
    for (int i = 0; i < format.GetLength();) {
        const char c = format[i];
        if (c == '(') {
            ++i;
            continue;
        }
        if (c == 'm' || c == 'd') {
            int n = 0;
            while (i + n < format.GetLength() && format[i + n] == c)
                ++n;
            if (n >= 3)
                shown += c == 'm' ? (n == 3 ? "mon" : "month") : (n == 3 ? "wkd" : "weekday");
            else
                shown += format.Mid(i, n);
            i += n;
            continue;
        }
        shown += c;
        ++i;
    }
    return shown;
}

// Only the day-first order gets marks: "/", "mm" and "yyyy" give "(dd(/mm/yyyy" when optional is
// set, else "dd/mm/yyyy".
CString Numeric(EOrder order, const char* sep, const char* month, const char* year, bool optional)
{
    CString f;
    switch (order) {
    case dayFirst:
        f.Format(optional ? "(dd(%s%s%s%s" : "dd%s%s%s%s", sep, month, sep, year);
        break;
    case monthFirst:
        f.Format("%s%sdd%s%s", month, sep, sep, year);
        break;
    case yearFirst:
        f.Format("%s%s%s%sdd", year, sep, month, sep);
        break;
    }
    return f;
}

const CDateFormatLists& Lists()
{
    static CDateFormatLists lists = [] {
        // The loops give 3 * 4 * 2 * 2 = 48 formats for each list; the fixed ones make it 52 for
        // entry and 55 for output.
        CDateFormatLists l;
        const char* const seps[] = {"/", "-", ".", " "};
        const char* const months[] = {"mm", "mmm"};
        const char* const years[] = {"yyyy", "yy"};
        for (EOrder order : {dayFirst, monthFirst, yearFirst})
            for (const char* sep : seps)
                for (const char* month : months)
                    for (const char* year : years) {
                        l.entry.Add(Numeric(order, sep, month, year, false));
                        l.output.Add(Numeric(order, sep, month, year, true));
                    }
        for (const char* f : {"d mmmm yyyy", "dd mmmm yyyy", "mmmm d, yyyy", "mmm d, yyyy"})
            l.entry.Add(f);
        for (const char* f : {"(d( mmmm yyyy", "(dd( mmmm yyyy", "mmmm (d, (yyyy", "mmm (d, (yyyy",
                              "(dddd, (d( mmmm yyyy", "(ddd (d( mmm yyyy", "dddd, mmmm (d, (yyyy"})
            l.output.Add(f);
        for (int i = 0; i < l.entry.GetSize(); ++i)
            l.entryNames.Add(DisplayForm(l.entry[i]));
        for (int i = 0; i < l.output.GetSize(); ++i)
            l.outputNames.Add(DisplayForm(l.output[i]));
        return l;
    }();
    return lists;
}

}  // namespace

const CStringArray& GetEntryDateFormats()
{
    return Lists().entry;
}

const CStringArray& GetEntryDateFormatNames()
{
    return Lists().entryNames;
}

const CStringArray& GetOutputDateFormats()
{
    return Lists().output;
}

const CStringArray& GetOutputDateFormatNames()
{
    return Lists().outputNames;
}

CString GetLocaleDateFormat(BOOL bOutputForm)
{
    int order = GetLocaleDateOrder();
    // With no order known, a known country setting means day first, otherwise month first.
    if (order < 0)
        order = IsKnownCountrySetting() ? 1 : 0;
    if (order == 1)
        return bOutputForm ? "(dd(/mm/yyyy" : "dd/mm/yyyy";
    if (order == 2)
        return "yyyy/mm/dd";
    return "mm/dd/yyyy";
}

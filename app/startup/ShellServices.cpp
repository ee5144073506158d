/*
 * Hands out the one service object that the program calls through, and supplies the answers given
 * while no other implementation is installed. A single pointer decides: when it is null, the
 * built-in object answers, so callers need no null check of their own.
 */
#include "app/startup/ShellServices.h"

#include "platform/gdi/Printing.h"

#include "foundation/MsgBox.h"
#include "foundation/StringUtil.h"

#include <cstdlib>

namespace {

CShellServices g_defaults;
CShellServices* g_services = nullptr;

}  // namespace

CShellServices& ShellServices()
{
    return g_services ? *g_services : g_defaults;
}

// The pointer is stored as it is, so the object must live until another call replaces it. Null
// comes back when the defaults were in force, and passing that null in again restores them.
CShellServices* SetShellServices(CShellServices* pServices)
{
    CShellServices* previous = g_services;
    g_services = pServices;
    return previous;
}

CString CShellServices::GetDefaultPrinterProblem()
{
    PrinterEntry printer;
    return GetDefaultPrinterEntry(printer) ? CString() : CString("No default printer is set up.");
}

void CShellServices::CommandLineJump()
{
    InfoMsg(nullptr, "Showing a record named on the command line needs an open ~animal~ database, which this version "
                     "of ~AppName~ cannot open yet.");
}

CString CShellServices::GetAnimalFieldLabel(int nField)
{
    switch (nField) {
    case 2:
        return "User Text 1";
    case 3:
        return "User Text 2";
    case 4:
        return "User Text 3";
    case 376:
        return "User Text 4";
    case 377:
        return "User Text 5";
    default:
        return CString();
    }
}

int CShellServices::GetPopulationColumnGroups(CString* pNames, int nMax)
{
    // Tested before pNames is written, so a caller without room gets 0 and an untouched array.
    if (nMax < 1)
        return 0;
    pNames[0] = "User Text Fields";
    return 1;
}

// Stops at the first bad rule, and only then writes error. Each test needs the ones before it, so
// parts[1] and parts[2] are read only when there are three parts. In "M, 7y, 1.0" the age loses
// its letter and strtod must read "7" to the end.
BOOL CShellServices::CheckReproductiveValues(LPCTSTR text, BOOL, CString& error)
{
    // Each rule: a sex letter, an age in years with "y", and a value ("M, 7y, 1.0").
    CStringArray rules;
    SplitString(text, rules, ';', SPLIT_TRIM, 0, '(', ')');
    for (int i = 0; i < rules.GetSize(); ++i) {
        CStringArray parts;
        SplitString(rules[i], parts, ',', SPLIT_TRIM);
        bool ok = parts.GetSize() == 3;
        if (ok) {
            const CString sex = ToUpperText(parts[0]);
            ok = sex == "M" || sex == "F";
        }
        if (ok) {
            CString age = parts[1];
            ok = age.GetLength() >= 2 && (age.Right(1) == "y" || age.Right(1) == "Y");
            char* end = nullptr;
            if (ok) {
                const CString years = age.Left(age.GetLength() - 1);
                const double v = strtod(years, &end);
                ok = end && *end == '\0' && v >= 0;
            }
        }
        if (ok) {
            char* end = nullptr;
            const double v = strtod(parts[2], &end);
            // For an empty text strtod stops at once on the terminator, which passes the end test;
            // IsEmpty rejects it.
            ok = end && *end == '\0' && !parts[2].IsEmpty() && v >= 0;
        }
        if (!ok) {
            error.Format("the rule '%s' is not of the form sex, age in years, value (for example 'M, 7y, 1.0')",
                         (LPCTSTR)rules[i]);
            return FALSE;
        }
    }
    return TRUE;
}

int CShellServices::GetDefaultSplitterShare(int)
{
    // The record list takes a third; the record beside it the rest.
    return 33;
}

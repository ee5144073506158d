// The name operations of configurable objects that need a window: asking for the name of a
// new object, and checking a name typed into a dialog (offering to add an unknown one). The
// name checks themselves live with the headless configurable objects.
#pragma once

#include "foundation/ConfigObject.h"

#include <functional>

class CGetTextDlg;

// The characters a new object's name may hold.
extern const char CONFIG_OBJECT_NAME_CHARS[];

// Asks for the name of a new object of the kind until the user gives one that the definition
// map does not hold (case-sensitive) or cancels; TRUE with the name stored when one was chosen.
BOOL PromptForNewConfigObjectName(CString& name, CWnd* pParent, LPCTSTR kindName, const CNamedStringMap& definitions);

// While a dialog's data are saved: nothing for a known name; for an unknown one asks whether
// to add it and adds it through the add function. Refusal or a failed add fails the exchange
// on the control; after an add the control (combo or list box) is refilled with the names.
BOOL DDV_ConfigObjectName(CString& name, CDataExchange* pDX, int nIDC, LPCTSTR kindName, ConfigObjectAddFn addFn,
                          CNamedStringMap& definitions, CNamedIntMap& ids, ConfigObjectDefaultDefinitionFn defaultFn,
                          void* pOwner, LPARAM lUser);

// Tests work the name dialog in place of a user: while set, the hook is called once the dialog
// is up and must close it. Returns the hook set before.
using ConfigNameDlgHook = std::function<void(CGetTextDlg&)>;
ConfigNameDlgHook SetConfigNameDlgHook(ConfigNameDlgHook hook);

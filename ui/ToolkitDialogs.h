// The toolkit's own dialog templates: the text-entry dialogs 451 (one line) and 449 (several
// lines, used by the string-array editor), and the multi-line text editor.
#pragma once

#include "platform/base/Types.h"

struct AFX_DIALOG_RES;

constexpr UINT IDD_GET_TEXT = 451;
constexpr UINT IDD_GET_TEXT_MULTILINE = 449;
constexpr UINT IDC_GET_TEXT_PROMPT = 39519;
constexpr UINT IDC_GET_TEXT_EDIT = 39520;
constexpr UINT IDC_MULTILINE_TEXT_EDIT = 39521;

// Registers the templates with the window layer unless the resources carry them already.
void RegisterToolkitDialogs();
// The multi-line text editor's template (it has no resource id).
const AFX_DIALOG_RES* GetMultilineTextEditTemplate();

// Ids of the Configure Message Prompts window (resources/toolkit/MessagePrompts.rc).
#pragma once

#define IDD_MESSAGE_PROMPTS 441

#define IDC_PROMPT_LIST 39540
#define IDC_PROMPT_DESCRIPTION 39541
#define IDC_PROMPT_SHOW 39542
#define IDC_PROMPT_ANSWER_LABEL 39543
#define IDC_PROMPT_ANSWER 39544
#define IDC_PROMPT_RESET_ALL 39545

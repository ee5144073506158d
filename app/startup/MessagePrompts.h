// The messages the user may switch off and review in the Configure Message Prompts window:
// each with its key, its description and title, and its box type.
#pragma once

// Registers them, in order (terms expanded as they stand now). Called once at start-up.
void RegisterMessagePrompts();
int GetMessagePromptTableSize();

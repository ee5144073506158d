// The preferences that program-wide formatting keeps in memory: the currency settings (symbol,
// separators and the five pairs of amount patterns) and the 24-hour clock. Until they are
// applied the regional defaults hold.
#pragma once

// Reads them from the preferences store ("Preferences" section of the settings store) into the
// values that formatting and parsing use. The application calls it at start-up once its
// preferences are loaded, and again whenever the preferences sheet has changed them.
void ApplyFormatPreferences();

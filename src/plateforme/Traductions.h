#pragma once
// The toolkit's standard dialogues (printer, files) speak French, as every
// text the learner reads: Qt's own French catalogue, from the system's Qt
// translations.

// Installs Qt's French translations on the application; false when the
// system has none (the dialogues then stay in English).
bool installerTraductionsQt();

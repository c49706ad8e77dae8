#pragma once

class QCoreApplication;

// Qt's own texts (a text box's context menu, standard buttons) in Italian, like the program's,
// whatever the user's locale. Returns false when Qt's Italian translations are not installed.
bool installItalianToolkitTexts(QCoreApplication& app);

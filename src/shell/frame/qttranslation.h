#pragma once

// Loads Qt's own Hungarian texts (standard buttons such as "Igen" and "Nem", the print and
// file dialogs) into the running application. Calling it again changes nothing. False, and
// logged, when the translation is not installed: Qt's texts then stay English.
bool InstallQtTranslation();

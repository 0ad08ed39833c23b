#pragma once

class TfrmMain;

// Choosing, opening and closing the company of the main window: the company command (tool
// button "spbtnCegnyit" and "&Cégnyitás"), the opening with its login, and "Cég &bezár".
// The open company's objects are the main window's fields (ZKDB, DorvinDB, Listak, NListak,
// and Stat's hold on them); this object creates and frees them.
class TCompanySession
{
public:
    explicit TCompanySession(TfrmMain &window);

    // Shows the company dialog, creating the company register when it is missing, and opens
    // the company chosen there. Menus and tool bar follow the outcome.
    void RunCompanyCommand();
    // Opens AktCeg: its objects and missing tables, the opened-company notice and the login.
    // A company whose directory is missing is reported and not opened; one whose tables cannot
    // be created, or whose login is cancelled, is closed again at once.
    void OpenCompany();
    // Closes every other window, stores the program visit of an open company, frees the
    // company's objects with the login lock and puts menus and tool bar in the closed state.
    // False, with everything left as it was, when a window refuses to close: nothing is freed
    // under a window that may still use it.
    bool CloseCompany();

private:
    bool CloseLeftOverCompany();
    // Runs the dialog; true when it ended with a company chosen.
    bool ChooseCompany();
    // False, after reporting why, when the directory is missing or the objects or the tables
    // could not be made.
    bool CreateCompanyObjects();
    bool CompanyDirectoryFound();
    // The company's own data row gives AktCeg its displayed name.
    void ReadDisplayName();
    void ShowOpenedCompanyInfo();
    void EnterOpenState();
    void FreeCompanyObjects();
    // False when a window refused to close; the windows closed before it stay closed.
    bool CloseOtherWindows();
    // The background carries the company's name: paint it again.
    void RepaintBackground();

    TfrmMain &m_window;
};

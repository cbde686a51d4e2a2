#pragma once

// Every section and key of userSettings.ini, with the defaults its readers pass. Names are matched
// without regard to case; the spelling given is the one written when a key is first created.
namespace SettingsKeys {

// [Main]
inline constexpr char Main[] = "Main";
inline constexpr char MyPlansFolder[] = "MyPlansFolder"; // default: DefaultPlansFolder()

// [Document]. The first creation writes Header, Footer1 and Footer2; the preferences dialog writes
// header, footer1 and footer2, which are the same keys.
inline constexpr char Document[] = "Document";
inline constexpr char FontSize[] = "fontsize";
inline constexpr char Header[] = "header";
inline constexpr char Footer1[] = "footer1";
inline constexpr char Footer2[] = "footer2";
inline constexpr char FirstHeader[] = "Header";
inline constexpr char FirstFooter1[] = "Footer1";
inline constexpr char FirstFooter2[] = "Footer2";
inline constexpr int DefaultFontSize = 1; // 0 Small, 1 Normal, 2 Large
// Whether Print, Print Preview and Export ask first when steps have no answer; "Do not ask again"
// writes 0.
inline constexpr char AskAboutEmptySteps[] = "AskAboutEmptySteps";
inline constexpr bool DefaultAskAboutEmptySteps = true;

// [Logo]: "sample" for the built-in logo, empty for none, otherwise the picture's path.
inline constexpr char Logo[] = "Logo";
inline constexpr char LogoPathName[] = "logoPathName";
inline constexpr char SampleLogo[] = "sample";

// [Recovery]: whether a copy of a plan with unsaved changes is kept for recovery after a crash.
// Written only when the user changes it in the preferences.
inline constexpr char Recovery[] = "Recovery";
inline constexpr char KeepCopy[] = "KeepCopy";
inline constexpr bool DefaultKeepCopy = true;

// [Update]
inline constexpr char Update[] = "Update";
inline constexpr char UpdateOn[] = "UpdateOn";
inline constexpr bool DefaultUpdateOn = true;
inline constexpr char UpdateEvery[] = "UpdateEvery";
inline constexpr bool DefaultUpdateEvery = false;
inline constexpr char UpdateEveryNo[] = "UpdateEveryNo";
inline constexpr int StartUpUpdateEveryNo = -1; // default at the start-up decision
inline constexpr int DialogUpdateEveryNo = 7;   // default in the preferences dialog
inline constexpr char UpdateLastCheck[] = "UpdateLastCheck";
// The update server; read with MakerInfo::DefaultUpdateServer as default and never written.
inline constexpr char Server[] = "Server";

// [Spelling]: the language tag of the dictionary that checks answers ("en_GB"), "none" for no
// checking; missing or not installed: the dictionary of the user's locale.
inline constexpr char Spelling[] = "Spelling";
inline constexpr char SpellingLanguage[] = "Dictionary";
inline constexpr char NoSpelling[] = "none";

// [frmMain]: the main window's restored rectangle (edges) and whether it was maximised.
inline constexpr char MainWindow[] = "frmMain";
inline constexpr char Left[] = "Left";
inline constexpr char Top[] = "Top";
inline constexpr char Right[] = "Right";
inline constexpr char Bottom[] = "Bottom";
inline constexpr char Maximized[] = "Maximized";

} // namespace SettingsKeys

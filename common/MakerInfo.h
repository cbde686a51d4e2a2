#pragma once

// The maker's fixed names and addresses, and the application's own titles.
namespace MakerInfo {

// Caption of the main window's message boxes and prompts.
inline constexpr char MessageCaption[] = "KOVA (Tarvenor)";
// The application title: caption of the standard error display and plain message boxes.
inline constexpr char ApplicationTitle[] = "Tarvenor (KOVA)";
inline constexpr char CompanyName[] = "Vantrel";

inline constexpr char WebSite[] = "https://www.vantrel.example/";
inline constexpr char SupportAddress[] = "support@vantrel.example";
inline constexpr char PdfReaderDownloadPage[] = "https://get.adobe.com/reader/";
// Read from Update/Server in the settings file with this default; the program never writes it.
inline constexpr char DefaultUpdateServer[] = "https://update.vantrel.example";

} // namespace MakerInfo

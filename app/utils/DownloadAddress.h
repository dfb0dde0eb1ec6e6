#pragma once
#include <filesystem>
#include <optional>
#include <string>

// The addresses of the file server's files and the local names they are
// saved under.
//
// An address that begins with "http://" or "https://" is absolute and used as
// it is; any other is relative to the file server base. Merely containing a
// scheme somewhere does not make an address absolute.
//
// A file is saved under its address's last path segment (without query or
// fragment), percent-decoded. That name comes from outside, so it must be one
// plain segment that the file system can hold: valid UTF-8 (Chinese, spaces
// and other printable characters are fine) of at most 255 bytes, without a
// separator ("/", "\\") or a control character, never "." or ".."; anything
// else is refused rather than touching the disk.
struct DownloadAddress {
    static bool IsAbsolute(const std::string& address);
    // The address to request: absolute ones as they are, relative ones under
    // the file server base; in both, the bytes a URL cannot carry as they are
    // (spaces, non-ASCII, controls) percent-encoded.
    static std::string Resolve(const std::string& address);
    // The address with those bytes percent-encoded; "%" escapes and the URL's own characters stay.
    static std::string Encoded(const std::string& address);

    // The checked local name of the address; none when refused, with the reason.
    static std::optional<std::string> FileName(const std::string& address, std::string* why = nullptr);
    // Whether a name (a file name, or a sub-folder of the download folder) is one plain segment as above.
    static bool IsPlainName(const std::string& name);
    // folder / fileName when it stays inside folder; none otherwise.
    static std::optional<std::filesystem::path> PathIn(const std::filesystem::path& folder,
                                                        const std::string& fileName);
};

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// What the maker signs for a release: the product, its version, and the size and SHA-256 of its
// setup program. Signing these rather than the program's bytes alone binds the version to the
// file, so that a server cannot pass off an older, genuinely signed setup as a newer one.
struct TSetupManifest
{
    QString product;
    QString version;
    qint64 size = 0;
    QByteArray sha256; // 32 bytes

    bool operator==(const TSetupManifest&) const = default;
};

// The product that this program's own updates name in their manifests.
inline constexpr char ManifestProduct[] = "KOVA";

// The manifest's one form, ASCII with a line feed after every line:
//   KOVA setup manifest 1
//   product=KOVA
//   version=1.3.0.0
//   size=5242880
//   sha256=<64 lower-case hexadecimal digits>
QByteArray ManifestText(const TSetupManifest& manifest);

// The manifest that text holds, only when text is exactly in that form: a manifest of another
// form, with keys missing, repeated, reordered or added, is not read at all.
std::optional<TSetupManifest> ParseManifest(const QByteArray& text);

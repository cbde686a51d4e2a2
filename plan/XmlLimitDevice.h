#pragma once

#include <QIODevice>
#include <memory>

class TMarkupScan;

// Passes an XML document from a source device to Qt's XML reader, and stops passing it once the
// markup goes past limits that no plan comes near. Qt's reader spends time that grows with the
// square of some counts (attributes on one element, namespace declarations in scope, default
// attributes declared in the document type); within the limits every read is linear in the size
// of the file. The check reads each byte once, in the same pieces as the reader asks for them,
// so the reader decides everything else exactly as it would on the source itself.
class TXmlLimitDevice : public QIODevice
{
public:
    static constexpr int MaxAttributes = 256; // on one element, namespace declarations included
    static constexpr int MaxNamespaces = 64;  // declared on an element and its ancestors
    static constexpr int MaxDepth = 1024;     // elements open at once

    // Opens itself for reading; source must be open and outlive the device.
    explicit TXmlLimitDevice(QIODevice& source);
    ~TXmlLimitDevice() override;

    // True once the document went past a limit; the reader then got none of the rest. A document
    // type declaring attribute lists counts as past the limits too.
    bool exceeded() const;

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    QIODevice& m_source;
    std::unique_ptr<TMarkupScan> m_scan;
};

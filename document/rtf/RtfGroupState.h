#pragma once

#include "document/DocumentModel.h"

// Where the text of an RTF group goes.
enum class TRtfDestination
{
    Text,
    Skip,
    FontTable,
    ColourTable,
    FieldInstruction,
    Picture
};

// What a group began, to be ended when the group closes.
enum class TRtfOpens
{
    Nothing,
    Story,
    Field,
    Picture
};

// What an RTF group carries: a '{' copies it, the matching '}' restores the outer one.
struct TRtfGroupState
{
    TRtfDestination destination = TRtfDestination::Text;
    TRtfOpens opens = TRtfOpens::Nothing;
    bool ignorable = false; // \* seen: an unknown destination word that follows is skipped
    int unicodeSkip = 1;    // \uc
    int font = -1;          // -1: the document's default font
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int colour = 0;
    TParagraphFormat paragraph;
    bool inTable = false;
};

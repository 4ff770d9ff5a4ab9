# A starter template in velmora's line syntax, drafted by velmora-draft from
#   in.edi
# Convert with: velmora -tTEMPLATE -oOUTPUT.xml in.edi
# EDIFACT, 2 interchanges, read with:
#   element separator *, component separator :, segment terminator ', release character ?
#   element separator +, component separator :, segment terminator ', release character ?
# One record line per segment identifier of each level, in the order the identifiers
# first appear, with one element per position seen: BEG03 is the 3rd element of BEG.
# The comment above each line shows the segment's first occurrence. Rename the tags and
# elements after what they mean and drop what you do not need; a header segment's own
# elements are the first children of its level.
HDTXT=<?xml version="1.0"?><EdifactInterchanges>
TLTXT=</EdifactInterchanges>

# UNA service string advice: its own characters set the component separator (4th byte), the
#   element separator (5th), the release character (7th, a blank for none) and the
#   segment terminator (9th) of the interchange that follows.
#   UNA01 component separator, UNA02 element separator, UNA03 decimal mark,
#   UNA04 release character, UNA05 repetition separator, UNA06 segment terminator
# line 1: UNA:*.? '
HEA=UNA<ServiceStringAdvice>, SEP=P5, SUB=P4, TER=P9, RLS=P7
RID=UNA<UNA>, UNA01=(3,1), UNA02=(4,1), UNA03=(5,1), UNA04=(6,1), UNA05=(7,1), UNA06=(8,1)

# UNB interchange header: some interchanges of this file have a UNA and some do not, so the
#   separators are read from the UNB itself (the element separator is its 4th byte,
#   the component separator its 9th, after a syntax identifier of 4 letters), the
#   terminator is ' and the release character ?.
# line 2: UNB*UNOA:3*SENDER*RECEIVER*240101:1200*REF1'
HEA=UNB<Interchange>, SEP=P4, SUB=P9, TER="'", RLS="?"
RID=UNB<UNB>, UNB01=F1, UNB02=F2, UNB03=F3, UNB04=F4, UNB05=F5
# UNZ interchange trailer, line 7: UNZ*1*REF1'
TRA=UNZ

# UNH message header.
# line 3: UNH*1*ORDERS:D:96A:UN'
HEA=UNH<Message>
RID=UNH<UNH>, UNH01=F1, UNH02=F2
# line 4: BGM*220*PO?*1*9'
RID=BGM<BGM>, BGM01=F1, BGM02=F2, BGM03=F3
# line 5: FTX*AAI+++Text with ?' released terminator and ?* star'
RID=FTX<FTX>, FTX01=F1, FTX02=F2, FTX03=F3, FTX04=F4
# line 12: DTM+137:20240101:102'
RID=DTM<DTM>, DTM01=F1
# UNT message trailer, line 6: UNT*4*1'
TRA=UNT

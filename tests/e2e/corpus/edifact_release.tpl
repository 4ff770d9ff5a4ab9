# EDIFACT INVOIC without UNA: the default delimiters and the release character "?".
HDTXT=<?xml version="1.0"?><Interchanges>
TLTXT=</Interchanges>
HEA=UNB<Interchange>, SEP="+", SUB=":", TER="'", RLS="?", Syntax=(1,0S), Sender=(2,0S), Recipient=(3,0S)
TRA=UNZ
HEA=UNH<Message>, Reference=F1, Type=(2,0S)
RID=BGM<Document>, Code=F1, Number=(2,0S)
RID=FTX<FreeText>, Subject=F1, Text=F4
RID=NAD<Party>, Role=F1, Id=(2,0S), Street=(3,0S), Postcode=(3,1S), City=(3,2S), Name=F4, Country=F9
RID=LOC<Location>, Qualifier=F1, Place=(2,3S)
RID=COM<Communication>, Number=(1,0S), Channel=(1,1S), Whole=F1
TRA=UNT

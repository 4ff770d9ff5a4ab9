HDTXT=<?xml version="1.0"?>
HEA=UNB<Interchange>, SEP="+", SUB=":", TER="'", RLS="?", Sender=F2, Syntax=(1,1S)
RID=UNH<Message>, Ref=F1, Type=(2,1S), Version=(2,2S)
RID=BGM, Code=F1, Number=F2
RID=NAD<Party>, Role=F1, Id=(2,1S), Name=F4
RID=FTX<Note>, Text=F4, Tagged=KNOTE
TRA=UNZ

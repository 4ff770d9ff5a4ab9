# EDIFACT without a service string: the UNB header sets the default delimiters + : ' and the
# release character ?, which stay in force for the interchange.
HDTXT=<?xml version="1.0"?><EDIFACT>
TLTXT=</EDIFACT>
HEA=UNB<Interchange>, SEP="+", SUB=":", TER="'", RLS="?", Sender=(2,0S), Control=F5
TRA=UNZ
HEA=UNG<Group>, Type=F1, Reference=F5
TRA=UNE
HEA=UNH<Message>, Reference=F1, Type=(2,0S)
RID=BGM<Document>, Name=F1, Number=F2
RID=DTM<Date>, Qualifier=(1,0S), Value=(1,1S)
RID=NAD<Party>, Role=F1, Id=(2,0S), Name=F4
RID=LIN<Line>, Number=F1, Item=(3,0S)
RID=QTY<Quantity>, Qualifier=(1,0S), Value=(1,1S)
TRA=UNT

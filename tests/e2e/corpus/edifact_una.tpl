# EDIFACT with a UNA service string: the delimiters are read from the UNA segment and stay
# in force for the interchange that follows it.
HDTXT=<?xml version="1.0"?><EDIFACT>
TLTXT=</EDIFACT>
HEA=UNA<ServiceString>, SUB=P4, SEP=P5, TER=P9, Release=(6,1)
HEA=UNB<Interchange>, Syntax=(1,0S), Sender=(2,0S), Control=F5
TRA=UNZ
HEA=UNH<Message>, Reference=F1, Type=(2,0S)
RID=BGM<Document>, Name=F1, Number=F2
RID=DTM<Date>, Qualifier=(1,0S), Value=(1,1S)
RID=NAD<Party>, Role=F1, Id=(2,0S), Name=F4
RID=LIN<Line>, Number=F1, Item=(3,0S)
TRA=UNT

# EDIFACT ORDERS (D.96A) in batch: each interchange begins with a UNA service string that
# names the delimiters (component separator at position 4, element separator at 5, segment
# terminator at 9); they stay in force for the interchange that follows it.
HDTXT=<?xml version="1.0" encoding="UTF-8"?><Orders>
TLTXT=</Orders>
HEA=UNA<ServiceString>, SUB=P4, SEP=P5, TER=P9, RLS="?"
HEA=UNB<Interchange>, Syntax=(1,0S), Sender=(2,0S), Recipient=(3,0S), Reference=F5
RID=UNB, Date=(4,0S), Time=(4,1S), Application=F7
TRA=UNZ
HEA=UNH<Order>, Reference=F1, Type=(2,0S), Version=(2,1S), Release=(2,2S)
RID=BGM<Document>, Name=F1, Number=F2, Function=F3
RID=DTM<Date>, Qualifier=(1,0S), Value=(1,1S), Format=(1,2S)
RID=FTX<Note>, Subject=F1, Text=F4
RID=RFF<Reference>, Qualifier=(1,0S), Value=(1,1S)
RID=NAD<Party>, Role=F1, Id=(2,0S), Agency=(2,2S), Name=F4,
   ,Address=[Street=F5, City=F6, Postcode=F8, Country=F9]
RID=CTA<Contact>, Function=F1, Name=(2,1S)
RID=COM<Communication>, Number=(1,0S), Channel=(1,1S)
RID=CUX<Currency>, Code=(1,1S)
RID=LIN<Line>, Number=F1, Item=(3,0S), ItemType=(3,1S)
RID=PIA<ProductId>, Function=F1, Id=(2,0S), Type=(2,1S)
RID=IMD<Description>, Type=F1, Text=(3,3S)
RID=QTY<Quantity>, Qualifier=(1,0S), Value=(1,1S), Unit=(1,2S)
RID=PRI<Price>, Qualifier=(1,0S), Value=(1,1S)
RID=UNS<Section>, Id=F1
RID=CNT<Control>, Qualifier=(1,0S), Value=(1,1S)
TRA=UNT

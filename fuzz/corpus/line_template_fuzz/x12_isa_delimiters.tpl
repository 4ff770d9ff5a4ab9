# purchase orders from the mill, delimiters read out of ISA
HDTXT=<?xml version="1.0"?><Orders>
TLTXT=</Orders>
HEA=ISA<Interchange>, SEP=P4, SUB=P105, TER=P106, Sender=(35,15), Receiver=(54,15), Date=F9
RID=ISA, Control=F13, Usage=F15
TRA=IEA
HEA=GS<FunctionalGroup>, Code=F1, Control=F6
TRA=GE
HEA=ST<Order>, Type=F1, Control=F2
RID=BEG, Purpose=F1, Number=F3, Date=F5
RID=N1<Party>, Role=F1, Name=F2,
   ,Id=F4
RID=PO1<Line>, Line=F1, Quantity=F2, Unit=F3, Price=F4,
   ,Product=[Qualifier=F6, Id=F7], Composite=(3,2S)
TRA=SE

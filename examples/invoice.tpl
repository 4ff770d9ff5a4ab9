# An X12 810 invoice interchange. The ISA segment names its own delimiters: the element
# separator at position 4, the component separator at 105 and the segment terminator at 106.
HDTXT=<?xml version="1.0"?>
HEA=ISA<Interchange>, SEP=P4, SUB=P105, TER=P106, Sender=(35,15), Receiver=(54,15), Date=F9
RID=ISA, Control=F13, Usage=F15
TRA=IEA
HEA=GS<FunctionalGroup>, Code=F1, Control=F6
TRA=GE
HEA=ST<Invoice>, Type=F1, Control=F2
RID=ST, Set=F1
RID=BIG, Date=F1, Number=F2, Order=F4
RID=N1<Party>, Role=F1, Name=F2,
   ,Id=F4
RID=IT1<Item>, Line=F1, Quantity=F2, Unit=F3, Price=F4,
   ,Product=[Qualifier=F6, Id=F7]
RID=TDS<Total>, Cents=F1
TRA=SE

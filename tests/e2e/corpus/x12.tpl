HDTXT=<?xml version="1.0"?><X12>
TLTXT=</X12>
HEA=ISA<Interchange>, SEP=P4, SUB=P105, TER=P106, Sender=(35,15), Receiver=(54,15)
RID=ISA, Control=F13
TRA=IEA
HEA=GS<Group>, Code=F1, Control=F6
TRA=GE
HEA=ST<Set>, Type=F1, Control=F2
RID=N1<Party>, Role=F1, Name=F2
RID=REF<Reference>, Qualifier=F1, Value=F2
RID=DTM<Date>, Qualifier=F1, Value=F2
RID=IT1<Item>, Line=F1, Quantity=F2, Unit=F3, Price=F4, Product=[Qualifier=F6, Id=F7]
TRA=SE

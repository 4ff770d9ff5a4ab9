# X12 850 purchase orders in batch: interchanges of functional groups of transaction sets.
# The ISA names its own delimiters: the element separator at position 4, the component
# separator at 105 and the segment terminator at 106.
HDTXT=<?xml version="1.0" encoding="UTF-8"?><PurchaseOrders>
TLTXT=</PurchaseOrders>
HEA=ISA<Interchange>, SEP=P4, SUB=P105, TER=P106, Sender=(35,15), Receiver=(54,15), Date=F9, Time=F10
RID=ISA, Version=F12, Control=F13, Usage=F15
TRA=IEA
HEA=GS<FunctionalGroup>, Code=F1, Sender=F2, Receiver=F3, Control=F6
RID=GS, Date=F4, Time=F5, Version=F8
TRA=GE
HEA=ST<PurchaseOrder>, Type=F1, Control=F2
RID=ST, Set=F1
RID=BEG<Order>, Purpose=F1, Type=F2, Number=F3, Date=F5
RID=CUR<Currency>, Entity=F1, Code=F2
RID=REF<Reference>, Qualifier=F1, Value=F2
RID=PER<Contact>, Function=F1, Name=F2, Qualifier=F3, Number=F4
RID=ITD<Terms>, Type=F1, Basis=F2, DiscountPercent=F3, DiscountDays=F5, NetDays=F7
RID=DTM<Date>, Qualifier=F1, Value=F2
RID=TD5<Carrier>, Routing=F2, Code=F3, Mode=F4, Name=F5
RID=N1<Party>, Role=F1, Name=F2, IdQualifier=F3, Id=F4
RID=N3<Address>, Street=F1
RID=N4<Location>, City=F1, State=F2, Postcode=F3, Country=F4
RID=PO1<Line>, Number=F1, Quantity=F2, Unit=F3, Price=F4, Basis=F5,
   ,Product=[Gtin=F7, VendorPart=F9, BuyerPart=F11]
RID=PID<Description>, Type=F1, Text=F5
RID=PO4<Pack>, Pack=F1, Size=F2, Unit=F3
RID=CTT<Totals>, Lines=F1, QuantityTotal=F2
RID=AMT<Amount>, Qualifier=F1, Value=F2
TRA=SE
